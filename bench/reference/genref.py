#!/usr/bin/env python3
"""Writes the flex + bison reference of the C front end.

    genref.py TOKENS.lex GRAMMAR.y OUTDIR

reads the token definition (cgrammar/CTokens.lex) and the grammar
(cgrammar/CGrammar.y) and writes into OUTDIR:

    scanner.l      the flex scanner: the same rules, token numbers and expression
                   lists (start conditions), ignored rules skipped, `over` written as
                   rule order (flex gives a tie of equal length to the earlier rule)
    check.y        the bison grammar without semantic values (a recognizer)
    translate.y    the same grammar whose actions build each production's text
    RefTokens.h    the token number the scanner returns for unmatched text

Token names come from the grammar's %token lines, token numbers from the token
definition (a number on a %token line, when there is one, must agree).
"""

import re
import sys
from pathlib import Path


class DefinitionError(Exception):
    pass


def fail(where, message):
    raise DefinitionError(f"{where}: {message}")


# ---------------------------------------------------------------------------
# Patterns
#
# A pattern becomes a small tree:
#   ("bytes", frozenset)        one byte of a set
#   ("seq", [nodes])            concatenation
#   ("alt", [nodes])            choice
#   ("rep", node, low, high)    repeat; high None: unbounded
#   ("start",)                  the start-of-input marker

RESERVED = set(".^$/#<>]}")
ESCAPES = {"t": 9, "n": 10, "r": 13, "f": 12, "v": 11, "a": 7, "b": 8, "0": 0}


def is_name_char(c):
    return c.isascii() and (c.isalnum() or c == "_")


class PatternParser:
    def __init__(self, text, pos, definitions, where):
        self.text = text
        self.pos = pos
        self.definitions = definitions
        self.where = where

    def fail(self, message):
        fail(self.where, f"column {self.pos + 1}: {message}")

    def peek(self):
        return self.text[self.pos] if self.pos < len(self.text) else ""

    def at_end(self):
        c = self.peek()
        return c == "" or c in " \t"

    def parse(self):
        node = self.alternation()
        if not self.at_end():
            self.fail(f"unexpected '{self.peek()}'")
        return node

    def alternation(self):
        choices = [self.sequence()]
        while self.peek() == "|":
            self.pos += 1
            choices.append(self.sequence())
        return choices[0] if len(choices) == 1 else ("alt", choices)

    def sequence(self):
        items = []
        while not self.at_end() and self.peek() not in "|)":
            items.append(self.repeated())
        if not items:
            self.fail("empty pattern")
        return items[0] if len(items) == 1 else ("seq", items)

    def repeated(self):
        node = self.atom()
        while True:
            c = self.peek()
            if c == "*":
                node = ("rep", node, 0, None)
            elif c == "+":
                node = ("rep", node, 1, None)
            elif c == "?":
                node = ("rep", node, 0, 1)
            elif c == "{" and self.pos + 1 < len(self.text) and self.text[self.pos + 1].isdigit():
                m = re.match(r"\{(\d+)(,(\d*))?\}", self.text[self.pos:])
                if not m:
                    self.fail("bad repeat count")
                low = int(m.group(1))
                high = low if m.group(2) is None else (int(m.group(3)) if m.group(3) else None)
                if high is not None and high < low:
                    self.fail("repeat count runs backwards")
                node = ("rep", node, low, high)
                self.pos += len(m.group(0))
                continue
            else:
                return node
            self.pos += 1

    def escape(self):
        if self.pos >= len(self.text):
            self.fail("a backslash ends the pattern")
        c = self.text[self.pos]
        self.pos += 1
        if c in ESCAPES:
            return ESCAPES[c]
        if c == "x":
            digits = self.text[self.pos:self.pos + 2]
            if not re.fullmatch(r"[0-9A-Fa-f]{2}", digits):
                self.fail("\\x needs two hex digits")
            self.pos += 2
            return int(digits, 16)
        if c.isprintable() and not is_name_char(c):
            return ord(c)
        self.fail(f"unknown escape \\{c}")

    def member(self):
        c = self.peek()
        if c == "":
            self.fail("']' expected")
        self.pos += 1
        return self.escape() if c == "\\" else ord(c)

    def byte_class(self):
        self.pos += 1  # [
        complement = self.peek() == "^"
        if complement:
            self.pos += 1
        members = set()
        while True:
            if self.peek() == "":
                self.fail("']' expected")
            if self.peek() == "]":
                break
            low = self.member()
            high = low
            if self.peek() == "-" and self.pos + 1 < len(self.text) and self.text[self.pos + 1] != "]":
                self.pos += 1
                high = self.member()
            members.update(range(low, high + 1))
        self.pos += 1  # ]
        if not members:
            self.fail("empty set []")
        if complement:
            members = set(range(256)) - members
        if not members:
            self.fail("the set matches no byte")
        return ("bytes", frozenset(members))

    def quoted(self):
        self.pos += 1  # "
        items = []
        while True:
            c = self.peek()
            if c == "":
                self.fail("closing '\"' expected")
            self.pos += 1
            if c == '"':
                break
            items.append(("bytes", frozenset([self.escape() if c == "\\" else ord(c)])))
        if not items:
            self.fail('empty literal ""')
        return items[0] if len(items) == 1 else ("seq", items)

    def atom(self):
        c = self.peek()
        if c == "(":
            self.pos += 1
            node = self.alternation()
            if self.peek() != ")":
                self.fail("')' expected")
            self.pos += 1
            return node
        if c == "[":
            return self.byte_class()
        if c == '"':
            return self.quoted()
        if c == "{":
            m = re.match(r"\{([A-Za-z_][A-Za-z0-9_]*)\}", self.text[self.pos:])
            if not m:
                self.fail("a name expected after '{'")
            if m.group(1) not in self.definitions:
                self.fail(f"{{{m.group(1)}}} is not defined above")
            self.pos += len(m.group(0))
            return self.definitions[m.group(1)]
        if c == "\\":
            self.pos += 1
            return ("bytes", frozenset([self.escape()]))
        if self.text.startswith("<start>", self.pos):
            self.pos += len("<start>")
            return ("start",)
        if c in RESERVED or c in "*+?<":
            self.fail(f"'{c}' cannot stand here")
        self.pos += 1
        return ("bytes", frozenset([ord(c)]))


def nullable(node):
    kind = node[0]
    if kind == "bytes":
        return False
    if kind == "start":
        return True
    if kind == "seq":
        return all(nullable(n) for n in node[1])
    if kind == "alt":
        return any(nullable(n) for n in node[1])
    return node[2] == 0 or nullable(node[1])


def single_bytes(node):
    """The bytes b for which the pattern matches the one-byte text b."""
    kind = node[0]
    if kind == "bytes":
        return set(node[1])
    if kind == "start":
        return set()
    if kind == "alt":
        return set().union(*(single_bytes(n) for n in node[1]))
    if kind == "seq":
        found = set()
        for i, item in enumerate(node[1]):
            if all(nullable(other) for j, other in enumerate(node[1]) if j != i):
                found |= single_bytes(item)
        return found
    child, low, high = node[1], node[2], node[3]
    if (high is None or high >= 1) and (low <= 1 or nullable(child)):
        return single_bytes(child)
    return set()


def flex_byte(b):
    c = chr(b)
    return c if is_name_char(c) else f"\\x{b:02x}"


def flex_set(members):
    if len(members) == 1:
        return flex_byte(next(iter(members)))
    ordered = sorted(members)
    parts, i = [], 0
    while i < len(ordered):
        j = i
        while j + 1 < len(ordered) and ordered[j + 1] == ordered[j] + 1:
            j += 1
        first, last = ordered[i], ordered[j]
        if last == first:
            parts.append(f"\\x{first:02x}")
        elif last == first + 1:
            parts.append(f"\\x{first:02x}\\x{last:02x}")
        else:
            parts.append(f"\\x{first:02x}-\\x{last:02x}")
        i = j + 1
    return "[" + "".join(parts) + "]"


def flex_pattern(node):
    kind = node[0]
    if kind == "bytes":
        return flex_set(node[1])
    if kind == "seq":
        return "".join(f"({flex_pattern(n)})" if n[0] == "alt" else flex_pattern(n) for n in node[1])
    if kind == "alt":
        return "(" + "|".join(flex_pattern(n) for n in node[1]) + ")"
    if kind == "rep":
        child, low, high = node[1], node[2], node[3]
        inner = flex_pattern(child)
        if not (child[0] == "bytes" or (child[0] == "alt" and inner.startswith("("))):
            inner = f"({inner})"
        if (low, high) == (0, None):
            return inner + "*"
        if (low, high) == (1, None):
            return inner + "+"
        if (low, high) == (0, 1):
            return inner + "?"
        if high is None:
            return f"{inner}{{{low},}}"
        if high == low:
            return f"{inner}{{{low}}}"
        return f"{inner}{{{low},{high}}}"
    raise ValueError("the start marker is no flex pattern")


# ---------------------------------------------------------------------------
# The token definition


class Rule:
    def __init__(self, number, name, pattern, flags, line):
        self.number = number
        self.name = name
        self.pattern = pattern
        self.ignore = False
        self.push = None
        self.pop = False
        self.over = []
        self.line = line
        words = iter(flags)
        for word in words:
            if word == "ignore":
                self.ignore = True
            elif word == "pop":
                self.pop = True
            elif word == "push":
                target = next(words, "")
                if not re.fullmatch(r"\d+", target):
                    fail(f"line {line}", "push needs a list number")
                self.push = int(target)
            elif word == "over":
                self.over.append(next(words, ""))
            else:
                fail(f"line {line}", f"unknown flag '{word}'")


def strip_hash_comment(text):
    """Cuts a '#' comment that stands outside quotes and brackets."""
    quote = bracket = escaped = False
    for i, c in enumerate(text):
        if escaped:
            escaped = False
        elif c == "\\":
            escaped = True
        elif quote:
            quote = c != '"'
        elif bracket:
            bracket = c != "]"
        elif c == '"':
            quote = True
        elif c == "[":
            bracket = True
        elif c == "#":
            return text[:i]
    return text


def read_name(line, pos, where):
    """A rule name: an identifier or a quoted spelling such as '[' or '...'."""
    if line[pos] == "'":
        # The closing quote is the first one after the spelling's first character
        # that a blank or the line end follows, so a quote can be spelled too.
        for end in range(pos + 2, len(line)):
            if line[end] == "'" and (end + 1 == len(line) or line[end + 1] in " \t"):
                return line[pos:end + 1], end + 1
        fail(where, "closing quote of the name expected")
    m = re.compile(r"[A-Za-z_][A-Za-z0-9_]*").match(line, pos)
    if not m:
        fail(where, "a token name expected")
    return m.group(0), m.end()


def skip_blanks(line, pos):
    while pos < len(line) and line[pos] in " \t":
        pos += 1
    return pos


def read_tokens(path):
    """Lists of rules by list number, and every token name with its number."""
    definitions = {}
    lists = []
    numbers = {}
    for index, raw in enumerate(Path(path).read_text(encoding="latin-1").splitlines(), 1):
        where = f"{path}:{index}"
        line = raw.rstrip()
        stripped = line.lstrip()
        if not stripped or stripped.startswith("#"):
            continue
        pos = skip_blanks(line, 0)
        word = re.compile(r"\S+").match(line, pos).group(0)
        if word == "define":
            pos = skip_blanks(line, pos + len(word))
            name, pos = read_name(line, pos, where)
            parser = PatternParser(line, skip_blanks(line, pos), definitions, where)
            definitions[name] = parser.parse()
            if strip_hash_comment(line[parser.pos:]).strip():
                fail(where, "text after the pattern")
            continue
        if word == "declare":
            parts = strip_hash_comment(line).split()
            numbers[parts[2]] = int(parts[1])
            continue
        if word == "list":
            number = int(strip_hash_comment(line).split()[1])
            if number != len(lists):
                fail(where, f"list {len(lists)} expected")
            lists.append([])
            continue
        if not re.fullmatch(r"-?\d+", word):
            fail(where, f"unknown item '{word}'")
        if not lists:
            fail(where, "a rule before the first list")
        pos = skip_blanks(line, pos + len(word))
        name, pos = read_name(line, pos, where)
        parser = PatternParser(line, skip_blanks(line, pos), definitions, where)
        pattern = parser.parse()
        flags = strip_hash_comment(line[parser.pos:]).split()
        rule = Rule(int(word), name, pattern, flags, index)
        if numbers.get(name, rule.number) != rule.number:
            fail(where, f"{name} has two numbers")
        numbers[name] = rule.number
        lists[-1].append(rule)
    return lists, numbers


def flex_order(rules, where):
    """The rules in file order, except that a rule comes before every rule it is over."""
    by_name = {}
    for r in rules:
        by_name.setdefault(r.name, []).append(r)
    placed, ordered, visiting = set(), [], set()

    def place(rule):
        if id(rule) in placed:
            return
        if id(rule) in visiting:
            fail(where, f"'over' runs in a circle through {rule.name}")
        visiting.add(id(rule))
        # Every rule that is over this one goes first.
        for other in rules:
            if rule.name in other.over:
                place(other)
        visiting.discard(id(rule))
        placed.add(id(rule))
        ordered.append(rule)

    for r in rules:
        for target in r.over:
            if target not in by_name:
                fail(where, f"{r.name} is over {target}, which is no rule of its list")
    for r in rules:
        place(r)
    return ordered


def scanner_text(lists, lex_error, tokens_path):
    conditions = ["INITIAL"] + [f"LIST{n}" for n in range(1, len(lists))]
    out = []
    out.append(f"/* Generated by bench/reference/genref.py from {Path(tokens_path).name}; do not edit. */\n")
    out.append("%{\n#include \"RefScanner.h\"\n\n")
    out.append("// Expression lists entered by push (the first list is not counted): a pop or a\n")
    out.append("// switch that would leave no list is an error, as in the project's lexer.\n")
    out.append("static int refDepth = 0;\n%}\n\n")
    out.append("%option noyywrap nounput noinput never-interactive batch 8bit full nodefault\n")
    out.append("%option stack noyy_top_state prefix=\"refscan_\"\n")
    if len(lists) > 1:
        out.append("%x " + " ".join(conditions[1:]) + "\n")
    out.append("\n%%\n")
    for number, rules in enumerate(lists):
        where = f"list {number}"
        covered = set()
        out.append(f"\n  /* list {number} */\n")
        for rule in flex_order(rules, where):
            if rule.pattern == ("start",):
                # The start marker occupies no position; an ignored match of it is
                # nothing at all. A delivered one would need a first-call flag.
                if not rule.ignore:
                    fail(where, f"{rule.name}: only an ignored <start> rule is supported")
                out.append(f"  /* {rule.name}: the ignored start-of-input marker needs no rule */\n")
                continue
            if "start" in repr(rule.pattern):
                fail(where, f"{rule.name}: <start> must be the whole pattern")
            covered |= single_bytes(rule.pattern)
            action = []
            if rule.push is not None and rule.pop:
                action.append(f"if (refDepth == 0) return {lex_error}; BEGIN({conditions[rule.push]});")
            elif rule.pop:
                action.append(f"if (refDepth == 0) return {lex_error}; --refDepth; yy_pop_state();")
            elif rule.push is not None:
                action.append(f"++refDepth; yy_push_state({conditions[rule.push]});")
            if not rule.ignore:
                if rule.number <= 0:
                    fail(where, f"{rule.name}: a delivered token needs a number above 0")
                action.append(f"return {rule.number};")
            note = f"  /* {rule.number} {rule.name}{' (may be empty)' if nullable(rule.pattern) else ''} */"
            out.append(f"<{conditions[number]}>{flex_pattern(rule.pattern)} {{ {' '.join(action)} }}{note}\n")
        if len(covered) < 256:
            # Unmatched text is an error. So is the empty match of a rule that may be
            # empty: the project's lexer delivers it without moving on, the same empty
            # token again and again, and no grammar position takes two in a row.
            out.append(f"<{conditions[number]}>(.|\\n) {{ return {lex_error}; }}  /* unmatched text */\n")
    out.append("\n%%\n\n")
    out.append("void refScanBegin(std::string& buffer) {\n")
    out.append("  refDepth = 0;\n  BEGIN(INITIAL);\n")
    out.append("  refscan__scan_buffer(buffer.data(), buffer.size());\n}\n\n")
    out.append("int refScanNext() { return refscan_lex(); }\n\n")
    out.append("std::string_view refScanText() {\n")
    out.append("  return {refscan_text, static_cast<std::size_t>(refscan_leng)};\n}\n")
    return "".join(out)


# ---------------------------------------------------------------------------
# The grammar


def strip_slash_comment(line):
    quote = False
    for i, c in enumerate(line):
        if c == "'":
            quote = not quote
        elif not quote and line.startswith("//", i):
            return line[:i]
    return line


def read_grammar(path):
    terminals, nonterminals, expects, productions = [], [], [], []
    in_rules = False
    for index, raw in enumerate(Path(path).read_text(encoding="latin-1").splitlines(), 1):
        where = f"{path}:{index}"
        line = strip_slash_comment(raw).strip()
        if not line:
            continue
        if not in_rules:
            if line == "%%":
                in_rules = True
                continue
            parts = line.split()
            if parts[0] == "%token" and len(parts) in (2, 3):
                terminals.append((parts[1], int(parts[2]) if len(parts) == 3 else None, where))
            elif parts[0] == "%nonterminal" and len(parts) == 3:
                nonterminals.append(parts[1])
            elif parts[0] == "%expect" and len(parts) == 5:
                expects.append((parts[1], parts[4], where))
            else:
                fail(where, f"unknown declaration '{line}'")
            continue
        # "[name] lhs: rhs", numbered in the order written.
        m = re.fullmatch(r"\[([a-z][a-z0-9_]*)\]\s+([A-Za-z_][A-Za-z0-9_]*)\s*:\s*(.*)", line)
        if not m:
            fail(where, "a production '[name] lhs: rhs' expected")
        rhs = m.group(3).split()
        productions.append((m.group(2), [] if rhs == ["(empty)"] else rhs, where))
    return terminals, nonterminals, expects, productions


def grammar_text(grammar, numbers, lex_error, grammar_path, translate):
    terminals, nonterminals, expects, productions = grammar
    symbol = {}
    out = [f"// Generated by bench/reference/genref.py from {Path(grammar_path).name}; do not edit.\n"]
    out.append("%require \"3.2\"\n%language \"c++\"\n")
    out.append("%define api.namespace {refparse}\n%define api.parser.class {Parser}\n")
    if translate:
        out.append("%define api.value.type variant\n%parse-param {std::string& result}\n")
    else:
        out.append("%define api.value.type {int}\n")
    out.append("\n%code requires {\n#include <string>\n}\n\n%code {\n#include \"RefScanner.h\"\n\n")
    out.append("namespace {\n\n")
    out.append("int yylex(refparse::Parser::value_type* value) {\n  const int token = refScanNext();\n")
    if translate:
        out.append("  if (token != 0) value->emplace<std::string>(refScanText());\n")
    else:
        out.append("  (void)value;\n")
    out.append("  return token;\n}\n\n}  // namespace\n}\n\n")

    declared = set()
    for name, number, where in terminals:
        if name not in numbers:
            fail(where, f"{name} is no token of the token definition")
        if number is not None and number != numbers[name]:
            fail(where, f"{name} is {number} here but {numbers[name]} in the token definition")
        if numbers[name] == -1:
            symbol[name] = "YYEOF"
            continue
        symbol[name] = f"T{numbers[name]}"
        if numbers[name] in declared:
            fail(where, f"token number {numbers[name]} twice")
        declared.add(numbers[name])
        alias = '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"'
        typed = "<std::string> " if translate else ""
        out.append(f"%token {typed}T{numbers[name]} {numbers[name]} {alias}\n")
    typed = "<std::string> " if translate else ""
    out.append(f"%token {typed}LEX_ERROR {lex_error} \"unmatched text\"\n")

    for name in nonterminals:
        if name in symbol:
            fail(grammar_path, f"{name} is both a token and a nonterminal")
        symbol[name] = name
    if translate:
        out.append("%type <std::string> " + " ".join(nonterminals) + "\n")

    for token, kept, where in expects:
        if kept != "shift":
            fail(where, "only a conflict resolved as shift maps to bison's default")
    out.append(f"%expect {len(expects)}\n")

    goal, rhs0, where0 = productions[0]
    if len(rhs0) != 2 or symbol.get(rhs0[1]) != "YYEOF":
        fail(where0, "production 0 must be 'goal: X EOF'")
    out.append(f"%start {goal}\n\n%%\n\n")
    # Production 0 without its EOF: bison's own start rule adds the end.
    if translate:
        out.append(f"{goal}: {rhs0[0]} {{ result = std::move($1); }};  // 0\n")
    else:
        out.append(f"{goal}: {rhs0[0]};  // 0\n")
    for number, (lhs, rhs, where) in enumerate(productions[1:], 1):
        names = []
        for s in rhs:
            if s not in symbol:
                fail(where, f"{s} is not declared")
            if symbol[s] == "YYEOF":
                fail(where, "EOF may only end production 0")
            names.append(symbol[s])
        if lhs not in nonterminals:
            fail(where, f"{lhs} is not declared as a nonterminal")
        body = " ".join(names) if names else "%empty"
        action = ""
        if translate:
            parts = ["$$ = std::move($1);"] + [f"$$ += ${i};" for i in range(2, len(names) + 1)]
            action = " { " + (" ".join(parts) if names else "$$ = std::string();") + " }"
        out.append(f"{lhs}: {body}{action};  // {number}\n")

    out.append("\n%%\n\n")
    out.append("void refparse::Parser::error(const std::string& message) {\n")
    out.append("  refReportSyntaxError(message);\n}\n\n")
    if translate:
        out.append("bool refParse(std::string* result) {\n  std::string text;\n")
        out.append("  refparse::Parser parser(text);\n  const bool ok = parser.parse() == 0;\n")
        out.append("  if (result) *result = std::move(text);\n  return ok;\n}\n")
    else:
        out.append("bool refParse(std::string*) {\n  refparse::Parser parser;\n")
        out.append("  return parser.parse() == 0;\n}\n")
    return "".join(out)


def main(argv):
    if len(argv) != 4:
        print("usage: genref.py TOKENS.lex GRAMMAR.y OUTDIR", file=sys.stderr)
        return 2
    tokens_path, grammar_path, outdir = argv[1], argv[2], Path(argv[3])
    try:
        lists, numbers = read_tokens(tokens_path)
        lex_error = max(numbers.values()) + 1
        grammar = read_grammar(grammar_path)
        texts = {
            "scanner.l": scanner_text(lists, lex_error, tokens_path),
            "check.y": grammar_text(grammar, numbers, lex_error, grammar_path, translate=False),
            "translate.y": grammar_text(grammar, numbers, lex_error, grammar_path, translate=True),
            "RefTokens.h": ("// Generated by bench/reference/genref.py; do not edit.\n#pragma once\n\n"
                            "// What the scanner returns for text that no rule matches.\n"
                            f"inline constexpr int kRefLexError = {lex_error};\n"),
        }
    except DefinitionError as e:
        print(f"genref.py: {e}", file=sys.stderr)
        return 1
    outdir.mkdir(parents=True, exist_ok=True)
    for name, text in texts.items():
        path = outdir / name
        # Unchanged files keep their time stamps, so the build does not redo flex and bison.
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
