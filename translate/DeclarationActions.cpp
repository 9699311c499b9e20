// Actions of the declaration productions, declaration to enum_value_opt, and of
// identifier_list, tag_name, type_name and the initializers: declarations, specifiers,
// storage classes and qualifiers, type names (user types included), struct, union and
// enum types, bit fields, identifier lists, tag names, type names and initializers.
#include <charconv>

#include "translate/ReduceActions.h"

namespace morvane {

namespace {

// An initializer of a declaration becomes an assignment the user must move into
// the body: the note, then declarator + ":=" + initializer.
Text withInitializerTail(Text text, Text declarator, Text initializer) {
  // initializer_opt's empty production writes "", so an empty initializer means there is none, and
  // the declaration text is returned as it was.
  if (initializer.empty()) return text;
  // For int x = 5, the text x:Integer;CRLF becomes x:Integer;CRLF{ATTENTION!!! must be moved to
  // body text}CRLFx:=5;CRLF. The "=" itself never reaches here, because initializer_opt drops it.
  return join(std::move(text), "{ATTENTION!!! must be moved to body text}", kCrlf, std::move(declarator),
              ":=", std::move(initializer), ";", kCrlf);
}

// declarator + ":" + type + ";" CRLF, then the initializer tail (the only further
// use of the declarator, so without an initializer it is moved, not copied).
Text declaredAs(Text declarator, std::string_view colon, Text type, Text initializer) {
  // colon is ":" before a type, "" when the declarator already holds one, and "," when type is the
  // earlier list text, which then follows the newest declarator.
  if (initializer.empty()) return join(std::move(declarator), colon, std::move(type), ";", kCrlf);
  // Rhs::t moves each child's text out of its stack element, so the declarator exists only once;
  // this copy gives the assignment line its own text.
  Text again = declarator;
  // The declaration line is built from the original and the assignment line from the copy, so
  // neither reads a moved-from text.
  return withInitializerTail(join(std::move(declarator), colon, std::move(type), ";", kCrlf),
                             std::move(again), std::move(initializer));
}

// untyped_declarator_after_storage and _after_qualifiers: static x -> x:{STATIC};
Text untypedDeclarator(Rhs& r) {
  // Each child is read into a local once: t moves the text out of the parser's element, so a
  // second read of the same index cannot be relied on to give it again. Child 0, the storage or
  // qualifier list, is written as the type.
  Text type = r.t(0);
  Text declarator = r.t(1);
  // Child 2 is initializer_opt. For static x this gives x:{STATIC};CRLF, and the declaration row
  // then adds its own ;CRLF line.
  return declaredAs(std::move(declarator), ":", std::move(type), r.t(2));
}

// next_untyped_declarator: the newest declarator first, before the whole text so far.
Text untypedDeclaratorNext(Rhs& r) {
  // Child 1 is the ',' token and is not read; child 0 holds the whole list text so far, type
  // included.
  Text earlier = r.t(0);
  Text declarator = r.t(2);
  // The newest declarator and "," go in front of the earlier text, so the type written by the
  // first declarator stays at the end.
  return declaredAs(std::move(declarator), ",", std::move(earlier), r.t(3));
}

// typed_declarator_after_specifier: a specifier holding a record is written alone; the declarator's ":" is
// not looked at here.
Text declarationSpecifierDeclarator(Rhs& r) {
  // A record defined in the specifier becomes a declaration line of its own: the type text
  // followed by ;CRLF. The declarator text is then used only in an initializer tail, so without an
  // initializer it is not written at all.
  Text type = r.t(0);
  Text declarator = r.t(1);
  // Read before the record test because both branches use it.
  Text initializer = r.t(2);
  // The test finds "Record =" anywhere in the specifier text. Both record productions write it:
  // anonymous_struct as "Record = " and struct_definition as "point: Record = ".
  if (type.view().find("Record =") != std::string_view::npos)
    return withInitializerTail(join(std::move(type), ";", kCrlf), std::move(declarator),
                               std::move(initializer));
  // Any other specifier, storage class words included, becomes the type after the declarator's
  // ":".
  return declaredAs(std::move(declarator), ":", std::move(type), std::move(initializer));
}

// typed_declarator_after_type: an array or named-parameter declarator already holds
// its ":".
Text typeSpecifierDeclarator(Rhs& r) {
  Text type = r.t(0);
  Text declarator = r.t(1);
  // Any ':' anywhere in the declarator text counts, and the type then follows that text directly,
  // with no separator of its own.
  const bool hasColon = declarator.view().find(':') != std::string_view::npos;
  // For int x without an initializer, this gives x:Integer;CRLF.
  return declaredAs(std::move(declarator), hasColon ? "" : ":", std::move(type), r.t(2));
}

// next_typed_declarator: the newest declarator first; no ";" of its own (the list's
// text ends with one).
Text typedDeclaratorNext(Rhs& r) {
  // Child 1 is the ',' token and is not read.
  Text earlier = r.t(0);
  Text declarator = r.t(2);
  Text initializer = r.t(3);
  // For int x, y the earlier x:Integer;CRLF follows "y,", giving y,x:Integer;CRLF: one Pascal line
  // with the declarators in reverse order.
  if (initializer.empty()) return join(std::move(declarator), ",", std::move(earlier));
  // With y = 1, the note and y:=1;CRLF follow that line, so the declarator is needed twice and is
  // copied first.
  Text again = declarator;
  return withInitializerTail(join(std::move(declarator), ",", std::move(earlier)), std::move(again),
                             std::move(initializer));
}

// user_type_name: "UserDefined" + n names entry n of the user type table. A number
// outside 1 to 256 (or none at all) names no entry and stops the translation with the
// line.
Text userTypeName(Rhs& r) {
  // The first kUserTypeWord.size() characters are dropped without being compared with the word; a
  // token no longer than that leaves no digits.
  const std::string_view word = r.tok(0);
  const std::string_view digits =
      word.substr(word.size() < kUserTypeWord.size() ? word.size() : kUserTypeWord.size());
  std::int32_t n = 0;
  // from_chars must consume every digit. A '+', a space, a trailing letter or a value too big for
  // int32 fails, and a '-' gives a negative n that the range test rejects. With the word followed
  // by 7, entry 7 is read; with 0 or kCapacity + 1, the translation stops.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || n < 1 ||
      n > UserTypeTable::kCapacity) {
    // The line goes both into the message text and into the TranslationError, where callers can
    // read it with line().
    const std::int32_t line = r.tokLine(0);
    throw TranslationError(line, "line " + std::to_string(line) + ": " + std::string(word) +
                                     " names no user type (1 to " + std::to_string(UserTypeTable::kCapacity) +
                                     ")");
  }
  // Without a user type table the number is still checked, but nothing is written for the type.
  const UserTypeTable* table = r.context().userTypes;
  return table != nullptr ? textOf(table->pascalName(n)) : Text();
}

// anonymous_struct: struct { ... } -> Record = CRLF members end CRLF.
Text untaggedRecord(Rhs& r) { return join(r.t(0), " = ", kCrlf, r.t(2), "end", kCrlf); }

// struct_definition: struct point { ... } -> point: Record = CRLF members end (no CRLF after end).
Text taggedRecord(Rhs& r) {
  // The keyword (Record or {UNION} Record) is child 0 but is written after the tag, child 1; child
  // 3 holds the members. struct point {...} gives point: Record = CRLF members end.
  Text keyword = r.t(0);
  return join(r.t(1), ": ", std::move(keyword), " = ", kCrlf, r.t(3), "end");
}

// next_enumerator: the newest enumerator first.
Text enumeratorNext(Rhs& r) {
  // Child 2 is the tag name and child 3 its value text, either " = " plus the expression or empty.
  // For enum {A, B = 2}, the second enumerator writes B = 2, followed by the text built for A, so
  // the list comes out newest first.
  Text earlier = r.t(0);
  return join(r.t(2), r.t(3), ",", std::move(earlier));
}

// Each row names a production, its grammar text and what builds its text: a function above, a
// lambda reading children by position (skipping punctuation tokens), or a build:: helper with the
// string given to it. Storage classes, signed, unsigned and both qualifiers become words in braces
// rather than Pascal. short becomes Byte, and initializer_list items are joined with ";".
constexpr ActionRow kRows[] = {
    {prod::kTaggedSpecifierDeclaration, "declaration: tagged_declaration_specifier ';'", build::suffix,
     ";\r\n"},
    {prod::kTaggedTypeDeclaration, "declaration: tagged_type_specifier ';'", build::suffix, ";\r\n"},
    {prod::kTypedDeclaration, "declaration: typed_declarator_list ';'", build::pass},
    // a second ";" line after the list's own
    {prod::kUntypedDeclaration, "declaration: untyped_declarator_list ';'", build::suffix, ";\r\n"},
    {prod::kUntypedDeclaratorAfterStorage,
     "untyped_declarator_list: storage_qualifier_list var_declarator initializer_opt", untypedDeclarator},
    {prod::kUntypedDeclaratorAfterQualifiers,
     "untyped_declarator_list: qualifier_list var_declarator initializer_opt", untypedDeclarator},
    {prod::kNextUntypedDeclarator,
     "untyped_declarator_list: untyped_declarator_list ',' var_declarator initializer_opt",
     untypedDeclaratorNext},
    {prod::kTypedDeclaratorAfterSpecifier,
     "typed_declarator_list: declaration_specifier declarator initializer_opt",
     declarationSpecifierDeclarator},
    {prod::kTypedDeclaratorAfterType, "typed_declarator_list: type_specifier declarator initializer_opt",
     typeSpecifierDeclarator},
    {prod::kNextTypedDeclarator,
     "typed_declarator_list: typed_declarator_list ',' declarator initializer_opt", typedDeclaratorNext},
    {prod::kDeclarationSpecifierBuiltin, "declaration_specifier: builtin_declaration_specifier", build::pass},
    {prod::kDeclarationSpecifierTagged, "declaration_specifier: tagged_declaration_specifier", build::pass},
    {prod::kDeclarationSpecifierTypename, "declaration_specifier: typename_declaration_specifier",
     build::pass},
    {prod::kTypeSpecifierBuiltin, "type_specifier: builtin_type_specifier", build::pass},
    {prod::kTypeSpecifierTagged, "type_specifier: tagged_type_specifier", build::pass},
    {prod::kTypeSpecifierTypename, "type_specifier: typename_type_specifier", build::pass},
    {prod::kFirstStorage, "storage_qualifier_list: storage_class", build::pass},
    {prod::kStorageAfterQualifiers, "storage_qualifier_list: qualifier_list storage_class", build::joinNext,
     " "},
    {prod::kNextStorageOrQualifier, "storage_qualifier_list: storage_qualifier_list storage_or_qualifier",
     build::joinNext, " "},
    {prod::kFirstQualifier, "qualifier_list: type_qualifier", build::pass},
    {prod::kNextQualifier, "qualifier_list: qualifier_list type_qualifier", build::joinNext, " "},
    {prod::kEitherStorage, "storage_or_qualifier: storage_class", build::pass},
    {prod::kEitherQualifier, "storage_or_qualifier: type_qualifier", build::pass},
    {prod::kConst, "type_qualifier: 'const'", build::literal, "{CONST}"},
    {prod::kVolatile, "type_qualifier: 'volatile'", build::literal, "{CONST}"},  // the same word as const
    {prod::kBuiltinSpecStorageThenType,
     "builtin_declaration_specifier: storage_qualifier_list builtin_type_name", build::joinNext, " "},
    {prod::kBuiltinSpecTypeThenStorage, "builtin_declaration_specifier: builtin_type_specifier storage_class",
     build::joinNext, " "},
    {prod::kBuiltinSpecPlusStorageOrQualifier,
     "builtin_declaration_specifier: builtin_declaration_specifier storage_or_qualifier", build::joinNext,
     " "},
    {prod::kBuiltinSpecPlusTypeName,
     "builtin_declaration_specifier: builtin_declaration_specifier builtin_type_name", build::joinNext, " "},
    {prod::kBuiltinTypeFirst, "builtin_type_specifier: builtin_type_name", build::pass},
    {prod::kBuiltinTypeAfterQualifiers, "builtin_type_specifier: qualifier_list builtin_type_name",
     build::joinNext, " "},
    {prod::kBuiltinTypePlusQualifier, "builtin_type_specifier: builtin_type_specifier type_qualifier",
     build::joinNext, " "},
    {prod::kBuiltinTypePlusName, "builtin_type_specifier: builtin_type_specifier builtin_type_name",
     build::joinNext, " "},
    {prod::kTaggedSpecStorageThenType,
     "tagged_declaration_specifier: storage_qualifier_list tagged_type_name", build::joinNext, " "},
    {prod::kTaggedSpecTypeThenStorage, "tagged_declaration_specifier: tagged_type_specifier storage_class",
     build::joinNext, " "},
    {prod::kTaggedSpecPlusStorageOrQualifier,
     "tagged_declaration_specifier: tagged_declaration_specifier storage_or_qualifier", build::joinNext, " "},
    {prod::kTaggedTypeFirst, "tagged_type_specifier: tagged_type_name", build::pass},
    {prod::kTaggedTypeAfterQualifiers, "tagged_type_specifier: qualifier_list tagged_type_name",
     build::joinNext, " "},
    {prod::kTaggedTypePlusQualifier, "tagged_type_specifier: tagged_type_specifier type_qualifier",
     build::joinNext, " "},
    {prod::kTypenameSpecTypeThenStorage,
     "typename_declaration_specifier: typename_type_specifier storage_class", build::joinNext, " "},
    {prod::kTypenameSpecStorageThenType,
     "typename_declaration_specifier: storage_qualifier_list TYPEDEF_NAME",
     [](Rhs& r) { return join(r.t(0), " ", r.tok(1)); }},
    {prod::kTypenameSpecPlusStorageOrQualifier,
     "typename_declaration_specifier: typename_declaration_specifier storage_or_qualifier", build::joinNext,
     " "},
    {prod::kTypenameTypeFirst, "typename_type_specifier: TYPEDEF_NAME", build::token},
    {prod::kTypenameTypeAfterQualifiers, "typename_type_specifier: qualifier_list TYPEDEF_NAME",
     [](Rhs& r) { return join(r.t(0), " ", r.tok(1)); }},
    {prod::kTypenameTypePlusQualifier, "typename_type_specifier: typename_type_specifier type_qualifier",
     build::joinNext, " "},
    {prod::kTypedef, "storage_class: 'typedef'", build::literal, "{TYPEDEF}"},
    {prod::kExtern, "storage_class: 'extern'", build::literal, "{EXTERN}"},
    {prod::kStatic, "storage_class: 'static'", build::literal, "{STATIC}"},
    {prod::kAuto, "storage_class: 'auto'", build::literal, "{AUTO}"},
    {prod::kRegister, "storage_class: 'register'", build::literal, "{REGISTER}"},
    {prod::kUserTypeName, "builtin_type_name: USER_TYPE_NAME", userTypeName},
    {prod::kInt, "builtin_type_name: 'int'", build::literal, "Integer"},
    {prod::kChar, "builtin_type_name: 'char'", build::literal, "Char"},
    {prod::kShort, "builtin_type_name: 'short'", build::literal, "Byte"},
    {prod::kLong, "builtin_type_name: 'long'", build::literal, "Longint"},
    {prod::kFloat, "builtin_type_name: 'float'", build::literal, "Real"},
    {prod::kDouble, "builtin_type_name: 'double'", build::literal, "Double"},
    {prod::kSigned, "builtin_type_name: 'signed'", build::literal, "{SIGNED}"},
    {prod::kUnsigned, "builtin_type_name: 'unsigned'", build::literal, "{UNSIGNED}"},
    {prod::kVoid, "builtin_type_name: 'void'", build::literal, kVoidMarker},
    {prod::kTaggedStructOrUnion, "tagged_type_name: struct_or_union_specifier", build::pass},
    {prod::kTaggedEnum, "tagged_type_name: enum_specifier", build::pass},
    {prod::kAnonymousStruct, "struct_or_union_specifier: struct_or_union '{' member_declaration_list '}'",
     untaggedRecord},
    {prod::kStructDefinition,
     "struct_or_union_specifier: struct_or_union tag_name '{' member_declaration_list '}'", taggedRecord},
    {prod::kStructReference, "struct_or_union_specifier: struct_or_union tag_name", build::typeAfter, ":"},
    {prod::kStruct, "struct_or_union: 'struct'", build::literal, "Record"},
    {prod::kUnion, "struct_or_union: 'union'", build::literal, "{UNION} Record"},
    {prod::kFirstMemberDeclaration, "member_declaration_list: member_declaration", build::pass},
    {prod::kNextMemberDeclaration, "member_declaration_list: member_declaration_list member_declaration",
     build::append},
    {prod::kTypedMemberDeclaration, "member_declaration: member_typed_declarator_list ';'", build::suffix,
     ";\r\n"},
    {prod::kUntypedMemberDeclaration, "member_declaration: member_untyped_declarator_list ';'",
     build::pass},  // neither ";" nor CRLF
    {prod::kUntypedMemberAfterQualifiers,
     "member_untyped_declarator_list: qualifier_list member_var_declarator", build::typeAfter, ":"},
    {prod::kNextUntypedMember,
     "member_untyped_declarator_list: member_untyped_declarator_list ',' member_var_declarator",
     build::newestFirst, ","},
    // no test for ":" in the declarator
    {prod::kTypedMemberAfterType, "member_typed_declarator_list: type_specifier member_declarator",
     build::typeAfter, ":"},
    {prod::kNextTypedMember,
     "member_typed_declarator_list: member_typed_declarator_list ',' member_declarator", build::newestFirst,
     ","},
    {prod::kMemberDeclarator, "member_declarator: declarator bit_width_opt", build::append},
    {prod::kMemberPadding, "member_declarator: bit_width", build::pass},
    {prod::kMemberVarDeclarator, "member_var_declarator: var_declarator bit_width_opt", build::append},
    {prod::kMemberVarPadding, "member_var_declarator: bit_width", build::pass},
    {prod::kNoBitWidth, "bit_width_opt: (empty)", build::literal, ""},
    {prod::kSomeBitWidth, "bit_width_opt: bit_width", build::pass},
    {prod::kBitWidth, "bit_width: ':' constant_expression",
     [](Rhs& r) { return join("{ Bit Field ", r.t(1), "}"); }},
    {prod::kAnonymousEnum, "enum_specifier: 'enum' '{' enumerator_list '}'",
     [](Rhs& r) { return join("= (", r.t(2), ")"); }},
    {prod::kEnumDefinition, "enum_specifier: 'enum' tag_name '{' enumerator_list '}'",
     [](Rhs& r) { return join("set of ", r.t(1), "= (", r.t(3), ")"); }},
    {prod::kEnumReference, "enum_specifier: 'enum' tag_name", [](Rhs& r) { return join("set of ", r.t(1)); }},
    {prod::kFirstEnumerator, "enumerator_list: tag_name enum_value_opt", build::append},
    {prod::kNextEnumerator, "enumerator_list: enumerator_list ',' tag_name enum_value_opt", enumeratorNext},
    {prod::kNoEnumValue, "enum_value_opt: (empty)", build::literal, ""},
    {prod::kEnumValue, "enum_value_opt: '=' constant_expression", [](Rhs& r) { return join(" = ", r.t(1)); }},
    {prod::kFirstOldStyleName, "identifier_list: IDENTIFIER", build::token},
    {prod::kNextOldStyleName, "identifier_list: identifier_list ',' IDENTIFIER",
     [](Rhs& r) { return join(r.t(0), ",", r.tok(2)); }},
    {prod::kTagIdentifier, "tag_name: IDENTIFIER", build::token},
    {prod::kTagTypedefName, "tag_name: TYPEDEF_NAME", build::token},
    {prod::kTypeNamePlain, "type_name: type_specifier", build::pass},
    {prod::kTypeNameAbstract, "type_name: type_specifier abstract_declarator", build::append},
    {prod::kTypeNameQualifiers, "type_name: qualifier_list", build::pass},
    {prod::kTypeNameQualifiersAbstract, "type_name: qualifier_list abstract_declarator", build::append},
    {prod::kNoInitializer, "initializer_opt: (empty)", build::literal, ""},
    {prod::kSomeInitializer, "initializer_opt: '=' initializer",
     [](Rhs& r) { return r.t(1); }},  // the "=" is not written
    {prod::kBracedInitializer, "initializer: '{' initializer_list '}'", build::parenthesised},
    {prod::kBracedInitializerTrailingComma, "initializer: '{' initializer_list ',' '}'",
     [](Rhs& r) { return join("(", r.t(1), "),"); }},
    {prod::kExpressionInitializer, "initializer: assignment_expression", build::pass},
    {prod::kFirstInitializer, "initializer_list: initializer", build::pass},
    {prod::kNextInitializer, "initializer_list: initializer_list ',' initializer", build::binary, ";"},
};

}  // namespace

// The table is a namespace-scope constant, so the span stays valid for the whole run.
std::span<const ActionRow> declarationActions() { return kRows; }

}  // namespace morvane
