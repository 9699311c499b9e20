// Actions of the translation_unit, external_declaration and function_definition
// productions: the translation unit, external declarations and function definitions,
// prototype style and old (K&R) style. A definition is one heading line ending with
// ";" CRLF, then the body's lines.
#include <string>

#include "translate/ReduceActions.h"

namespace morvane {

namespace {

bool holdsVoid(const Text& type) { return type.view().find(kVoidMarker) != std::string_view::npos; }

// A void return type travels into a brace comment behind the declarator.
Text heading(Text type, Text declarator, Text body) {
  if (holdsVoid(type))
    return join("Procedure ", std::move(declarator), "{", std::move(type), "};", kCrlf, std::move(body));
  return join("function ", std::move(declarator), ":", std::move(type), ";", kCrlf, std::move(body));
}

// Every CR LF pair removed, as repeated deletion of the first one would leave it (a
// pair that closes up after a deletion goes too), in one pass.
std::string withoutLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == '\n' && !result.empty() && result.back() == '\r') {
      result.pop_back();
    } else {
      result += c;
    }
  }
  return result;
}

// The parts of an old-style heading: the name up to and including its "(" (the
// identifier list is dropped), and the parameter declarations on one line with a
// final ";" turned into a blank.
struct KrHeadingParts {
  std::string name;
  std::string parameters;
};

KrHeadingParts krHeadingParts(std::string_view declarator, std::string_view declarations) {
  KrHeadingParts parts;
  const auto open = declarator.find('(');
  if (open != std::string_view::npos) parts.name = declarator.substr(0, open + 1);
  parts.parameters = withoutLineBreaks(declarations);
  if (!parts.parameters.empty() && parts.parameters.back() == ';') parts.parameters.back() = ' ';
  return parts;
}

// int max(a, b) int a; int b; {...} -> function max(a:Integer;b:Integer ):Integer;
Text krHeading(Text type, const Text& declarator, const Text& declarations, Text body) {
  const KrHeadingParts parts = krHeadingParts(declarator, declarations);
  const bool isVoid = holdsVoid(type);
  return join(isVoid ? "procedure " : "function ", parts.name, parts.parameters,
              isVoid ? ")" : "):", std::move(type), ";", kCrlf, std::move(body));
}

// function_with_specifier, function_with_type and kr_function_with_specifier to
// kr_function_with_qualifiers: type, declarator, body.
Text typedDefinition(Rhs& r) {
  Text type = r.t(0);
  Text declarator = r.t(1);
  return heading(std::move(type), std::move(declarator), r.t(2));
}

// function_untyped, kr_function_untyped: no return type, a procedure.
Text untypedDefinition(Rhs& r) { return join("Procedure ", r.t(0), ";", kCrlf, r.t(1)); }

// function_with_storage, function_with_qualifiers: storage and qualifier words never
// hold "{VOID}": always a function.
Text storageDefinition(Rhs& r) { return join("function ", r.t(1), ":", r.t(0), ";", kCrlf, r.t(2)); }

// kr_function_with_specifier_and_declarations to
// kr_function_with_qualifiers_and_declarations: type, old-style declarator, parameter
// declarations, body.
Text krDefinition(Rhs& r) {
  Text type = r.t(0);
  const Text declarator = r.t(1);
  const Text declarations = r.t(2);
  return krHeading(std::move(type), declarator, declarations, r.t(3));
}

// kr_function_untyped_and_declarations: an old-style definition with neither return
// type nor storage class. Like the other definitions without a type (function_untyped,
// kr_function_untyped) it is a procedure; its parameters are taken as in the K&R
// heading: f(a) int a; { } -> Procedure f(a:Integer );
Text untypedKrDefinition(Rhs& r) {
  const Text declarator = r.t(0);
  const Text declarations = r.t(1);
  const KrHeadingParts parts = krHeadingParts(declarator, declarations);
  return join("Procedure ", parts.name, parts.parameters, ");", kCrlf, r.t(2));
}

constexpr ActionRow kRows[] = {
    {prod::kFirstExternalDeclaration, "translation_unit: external_declaration", build::pass},
    {prod::kNextExternalDeclaration, "translation_unit: translation_unit external_declaration",
     build::append},
    {prod::kExternalFunction, "external_declaration: function_definition", build::pass},
    {prod::kExternalDeclaration, "external_declaration: declaration", build::pass},
    {prod::kFunctionUntyped, "function_definition: var_declarator compound_statement", untypedDefinition},
    {prod::kFunctionWithSpecifier,
     "function_definition: declaration_specifier var_declarator compound_statement", typedDefinition},
    {prod::kFunctionWithType, "function_definition: type_specifier var_declarator compound_statement",
     typedDefinition},
    {prod::kFunctionWithStorage,
     "function_definition: storage_qualifier_list var_declarator compound_statement", storageDefinition},
    {prod::kFunctionWithQualifiers, "function_definition: qualifier_list var_declarator compound_statement",
     storageDefinition},
    // the declarator keeps its identifier list
    {prod::kKrFunctionUntyped, "function_definition: kr_function_declarator compound_statement",
     untypedDefinition},
    {prod::kKrFunctionWithSpecifier,
     "function_definition: declaration_specifier kr_function_declarator compound_statement", typedDefinition},
    {prod::kKrFunctionWithType,
     "function_definition: type_specifier kr_function_declarator compound_statement", typedDefinition},
    {prod::kKrFunctionWithStorage,
     "function_definition: storage_qualifier_list kr_function_declarator compound_statement",
     typedDefinition},
    {prod::kKrFunctionWithQualifiers,
     "function_definition: qualifier_list kr_function_declarator compound_statement", typedDefinition},
    {prod::kKrFunctionUntypedAndDeclarations,
     "function_definition: kr_function_declarator declaration_list compound_statement", untypedKrDefinition},
    {prod::kKrFunctionWithSpecifierAndDeclarations,
     "function_definition: declaration_specifier kr_function_declarator declaration_list compound_statement",
     krDefinition},
    {prod::kKrFunctionWithTypeAndDeclarations,
     "function_definition: type_specifier kr_function_declarator declaration_list compound_statement",
     krDefinition},
    {prod::kKrFunctionWithStorageAndDeclarations,
     "function_definition: storage_qualifier_list kr_function_declarator declaration_list compound_statement",
     krDefinition},
    {prod::kKrFunctionWithQualifiersAndDeclarations,
     "function_definition: qualifier_list kr_function_declarator declaration_list compound_statement",
     krDefinition},
};

}  // namespace

std::span<const ActionRow> functionActions() { return kRows; }

}  // namespace morvane
