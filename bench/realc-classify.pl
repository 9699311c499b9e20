#!/usr/bin/perl
# The kind of one failure of bench/realc.sh, from morvane-cli's error line and the C
# text at its place. Usage:
#   realc-classify.pl PROGRAM 'FILE:LINE:OFFSET: error: MESSAGE' [MODES]
# run in the program's folder. MODES is a comma-separated list: "preprocessed" when
# --preprocess was given, which defines GCC's annotations away (they are then no cause);
# "typedef-names" when --typedef-names was given (a typedef name is then no cause by itself). Prints one line: the kind. The rules go from the
# surest sign to the vaguest; what none of them names is "other syntax".
use strict;
use warnings;

my ($program, $error, $mode) = @ARGV;
$error //= '';
my %modes = map { $_ => 1 } split /,/, ($mode // '');
my $preprocessed = $modes{preprocessed};
chomp $error;

sub kind { print "$_[0]\n"; exit 0; }

kind('C preprocessor error') if $error =~ /error: C preprocessor:/;
kind('parse stopped before the end') if $error =~ /parse stopped/;
kind('user type limit') if $error =~ /Too many user types/;

my ($file, $line, $column, $message) = $error =~ /^(.*):(\d+):(\d+): error: (.*)$/;
kind('other failure: ' . substr($error, 0, 60)) unless defined $message;
$file = $program unless -f $file;

if ($message =~ /Invalid token, Line \d+, Offset \d+, (.*)$/) {
  my $token = $1;
  kind('preprocessor line (#)') if $token =~ /^#/;
  kind('backslash outside a literal') if $token =~ /^\\/;
  kind("invalid character ($token)");
}

open(my $in, '<', $file) or kind('other syntax');
my $text = do { local $/; <$in> };
close $in;

# The text without comments, string and character literals (kept as "" and ''), with
# its line breaks, for the brace depth and the typedef names.
my $code = $text;
$code =~ s{/\*.*?\*/|//[^\n]*|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'}{
  my $m = $&;
  $m =~ /^"/ ? '""' : $m =~ /^'/ ? "''" : ($m =~ tr/\n//) ? "\n" x ($m =~ tr/\n//) : ' '
}gse;
my @raw = split /\n/, $text, -1;
my @lines = split /\n/, $code, -1;
my $here = $raw[$line - 1] // '';
my $plain = $lines[$line - 1] // '';
my $before = '';
for (my $i = $line - 2; $i >= 0; --$i) {
  if ($lines[$i] =~ /\S/) { $before = $lines[$i]; last; }
}
# The brace depth at the start of the line.
my $depth = 0;
for my $i (0 .. $line - 2) { my $l = $lines[$i] // ''; $depth += ($l =~ tr/{//) - ($l =~ tr/}//); }
# The error often shows on the token after the cause: look at the line and, when the
# error stands at its first token, at the line before.
my $first = ($plain =~ /^(\s*)/) ? length($1) + 1 : 1;
# A line that goes on from the one before (no ';', '{' or '}' ends that) takes it in.
my $near = ($column <= $first + 1 || $before !~ /[;{}]\s*$/) ? "$before\n$plain" : $plain;

# GCC's annotations, which --preprocess defines away, and its spellings of C words.
my $annotations = qr/__attribute__|__attribute|__extension__|__inline__|__inline|__restrict__|__restrict|__volatile__|__volatile|__const__|__const|__signed__|__signed/;
my $check = $near;
$check =~ s/\b($annotations|inline|restrict|_Noreturn)\b(\s*(\((?:[^()]++|(?3))*\)))?/ /g if $preprocessed;
kind('GNU extension (asm, typeof, __label__, __int128, __complex__, __attribute__...)')
  if $check =~ /\b($annotations|asm|__asm__|__asm|__builtin_(va_arg|offsetof|types_compatible_p|choose_expr|shuffle|convertvector|complex)|typeof|__typeof__|__typeof|__label__|__complex__|__imag__|__real__|__int128|__alignof__|__alignof|__auto_type|_Float\d+x?|_Decimal\d+|__seg_\w+)\b/;
kind('C99/C11 keyword (inline, restrict, _Complex, _Bool, _Static_assert...)')
  if $check =~ /\b(inline|restrict|_Complex|_Bool|_Static_assert|_Generic|_Atomic|_Noreturn|_Thread_local|_Alignas|_Alignof|__func__|_Imaginary)\b/;
kind('character constants on one line (the lexer joins them)') if $here =~ /'(?:[^'\\\n]|\\.)+'.*'(?:[^'\\\n]|\\.)+'/;
kind('empty initializer {} (GNU)') if $near =~ /=\s*\{\s*\}/;
kind('conditional with the middle left out (GNU ?:)') if $near =~ /\?\s*:/;
kind('statement expression (GNU)') if $near =~ /\(\s*\{|\}\s*\)/;
kind('va_arg or offsetof (a type as an argument)') if $near =~ /\b(va_arg|offsetof)\s*\(/;
# What an object-like macro of the file or of GCC stands for, when that is the cause.
my %macros;
while ($code =~ /^\s*#\s*define\s+([A-Za-z_]\w*)[ \t]+(.*)$/mg) { $macros{$1} = $2; }
$macros{$_} = '1LL' for qw(__LONG_LONG_MAX__ __LONG_LONG_WIDTH__ __INT64_MAX__ __UINT64_MAX__);
$macros{$_} = '1e-5' for map { ("__FLT_$_", "__DBL_$_", "__LDBL_$_") } qw(MAX__ MIN__ EPSILON__ DENORM_MIN__);
for my $name (sort keys %macros) {
  next unless $near =~ /\b\Q$name\E\b/;
  kind('long long constant (LL suffix)') if !$preprocessed && $macros{$name} =~ /\b(0[xX][0-9a-fA-F]+|\d+)[uU]?(LL|ll)[uU]?\b/;
  kind('float constant with a signed exponent') if $macros{$name} =~ /\d[eE][-+]\d/;
}
# --preprocess gives a long long constant one L less: then it is no cause.
kind('long long constant (LL suffix)') if !$preprocessed && $near =~ /\b(0[xX][0-9a-fA-F]+|\d+)[uU]?(LL|ll)[uU]?\b/;
kind('hexadecimal float constant') if $near =~ /\b0[xX][0-9a-fA-F.]*[pP][-+]?\d/;
kind('float constant with a signed exponent') if $near =~ /\b\d+\.?\d*[eE][-+]\d/;
kind('binary constant (GNU)') if $near =~ /\b0[bB][01]+/;
kind('empty string literal') if $here =~ /(^|[^\\])""/;
kind('designated initializer (C99)')
  if $near =~ /(^|[{,])\s*(\.[A-Za-z_]\w*(\s*\.\s*\w+|\s*\[[^\]]*\])*\s*=|\[[^\]]+\]\s*(\.\.\.[^\]]*)?=?\s*(=|\{|\S))/
  && ($depth > 0 || $near =~ /=\s*\{/) && $near !~ /^\s*(\w+\s*)+\[/;
kind('designated initializer (C99)') if $near =~ /[{,]\s*[A-Za-z_]\w*\s*:\s*[^:]/ && $near =~ /=\s*\{/;
kind('case range (GNU)') if $near =~ /\bcase\b[^:]*\.\.\./;
kind('compound literal (C99)')
  if $near =~ /\(\s*((struct|union|enum)\s+)?[A-Za-z_]\w*(\s+\w+)*[\s*]*(\[[^\]]*\])?\s*\)\s*\{/
  && $near !~ /^\s*(\w+\s+)*\w+\s*\([^()]*\)\s*\{?\s*$/;
kind('label address or computed goto (GNU)') if $near =~ /goto\s*\*|[=,{(]\s*&&\s*[A-Za-z_]/;
kind('declaration in for (C99)') if $near =~ /\bfor\s*\(\s*(const\s+|unsigned\s+|signed\s+|struct\s+\w+\s*)*\w+[\s*]+\w+\s*(=|;)/;
kind('empty struct or union (GNU)') if $near =~ /\b(struct|union)\s*\w*\s*\{\s*\}/;
kind('zero-length or flexible array') if $near =~ /\[\s*0?\s*\]\s*;/ && $depth > 0;

# The names that typedef declares in the file: in each typedef up to its ';', the
# bodies of struct and union and the parameter lists set aside, every identifier
# that ends a declarator.
my %typedefs;
my $flat = $code;
while ($flat =~ /\btypedef\b/g) {
  my $start = pos($flat);
  my ($level, $i) = (0, $start);
  for (; $i < length $flat; ++$i) {
    my $c = substr($flat, $i, 1);
    ++$level if $c eq '{';
    --$level if $c eq '}';
    last if $c eq ';' && $level == 0;
  }
  my $body = substr($flat, $start, $i - $start);
  1 while $body =~ s/\{[^{}]*\}/ /g;
  $body =~ s/__attribute__\s*(\((?:[^()]++|(?1))*\))/ /g;
  $body =~ s/^\s*#.*$//mg;
  while ($body =~ /([A-Za-z_]\w*)\s*(?=[;,\[)]|$)/g) { $typedefs{$1} = 1; }
}
delete @typedefs{qw(int char short long unsigned signed float double void const volatile)};
# With typedef names recognised, a block's declaration that begins with one fails only
# when statements come before it.
if ($modes{'typedef-names'} && $depth > 0 && %typedefs) {
  my $names = join '|', map { quotemeta } sort keys %typedefs;
  kind('declaration after statement (C99)')
    if $plain =~ /^\s*(?:(?:const|volatile|static|register)\s+)*(?:$names)\b[\s*]*[A-Za-z_]\w*\s*(=|;|\[|,)/;
}
for my $name (sort keys %typedefs) {
  kind('typedef name') if $near =~ /(^|[^\w.>])\Q$name\E\b/;
}
kind('GCC predefined type macro (__SIZE_TYPE__ ...)') if $near =~ /\b__\w+_TYPE__\b/;
my $standard = qr/\b(size_t|ssize_t|ptrdiff_t|u?int(8|16|32|64|ptr|max)_t|wchar_t|bool|FILE|va_list|time_t|off_t)\b/;
kind('standard type name') if $near =~ $standard;

my $typeWord = qr/(int|char|short|long|unsigned|signed|float|double|void|struct|union|enum|const|volatile|static|register|extern|auto|UserDefined\d+)/;
if ($depth > 0 && $plain =~ /^\s*$typeWord\b[\s\w*]*[A-Za-z_]\w*\s*(=|;|\[|,)/) {
  kind('declaration after statement (C99)');
}
# A function-like macro of the file used on the line: the error lies in what it made.
while ($code =~ /^\s*#\s*define\s+([A-Za-z_]\w*)\(/mg) {
  my $macro = $1;
  kind('inside a macro expansion') if $plain =~ /\b\Q$macro\E\s*\(/;
}
kind('anonymous struct or union member (C11)') if $plain =~ /^\s*\}\s*;/ && $depth > 1;
if ($depth > 0 && $plain =~ /^\s*\{?\s*$/ && $before =~ /\)\s*$/ && $before !~ /^\s*(if|while|for|switch)\b/) {
  kind('nested function (GNU)');
}
if ($depth > 0 && $plain =~ /^\s*$typeWord\b.*\)\s*\{?\s*$/) {
  kind('nested function (GNU)');
}
# A declaration or parameter whose type is a name the file never declares: a type of
# a header that is not expanded, for a user type file.
my $keywords = qr/\b(return|goto|case|sizeof|else|do|if|while|for|switch)\b/;
kind('type name of an unexpanded header (for a user type)')
  if ($near =~ /^\s*((static|const|extern|volatile|register)\s+)*[A-Za-z_]\w*[\s*]+[A-Za-z_]\w*\s*(;|=|,|\[|\))/m
      || $near =~ /[(,]\s*(const\s+)?[A-Za-z_]\w*[\s*]+[A-Za-z_]\w*\s*[,)]/)
  && $near !~ $keywords;
kind('implicit int or K&R oddity') if $depth == 0 && $plain =~ /^\s*[A-Za-z_]\w*\s*\(/;
kind('other syntax');
