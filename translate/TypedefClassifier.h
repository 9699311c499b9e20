// TypedefClassifier: between the lexer and the parser, it hands an identifier that
// names a visible typedef to the parser as TYPEDEF_NAME, so that the grammar's
// typedef-name productions are reduced. CParser feeds it (with --typedef-names,
// TranslationContext::typedefNames) from two places: every lexeme the lexer
// delivers (scanned) and every reduction before its action (reducing). It changes
// neither the lexer nor the parse table, and reads nothing of the parser's state but
// the reduction's right side and the lookahead.
//
// What the reductions tell it, by production (the rules below name each one by its
// name in the grammar and with its text; a test holds them to the grammar):
// - A declarator's name appears as its one terminal: IDENTIFIER in
//   "paren_var_declarator: IDENTIFIER", or TYPEDEF_NAME (a typedef name declared
//   again) in "param_typename_declarator: TYPEDEF_NAME [declarator_suffix]" and
//   "simple_paren_typename_declarator: TYPEDEF_NAME". The name waits on a stack until
//   the production that takes the whole declarator: an init-declarator of a
//   declaration, a member declarator (its name hides nothing), a parameter
//   declaration or a function definition. Declarators nest (the parameters of a
//   function declarator, a struct inside an array bound), and each inner name is taken
//   before the outer one, so the top of the stack is always the current declarator's.
// - "storage_class: 'typedef'" marks the declaration under way as a typedef until the
//   declaration ends (the declaration productions). Declarations nested inside it
//   (struct members, parameters, type names) cannot have a storage class in C, so
//   they never clear the mark too early.
// - Scopes: every compound statement begins with the marker "block_start: (empty)",
//   which the parser reduces with the statement's '{' as its lookahead and nowhere
//   else: it opens a block scope, tagged with that '{'; the compound_statement
//   productions close it. The first parameter declaration of a list opens a prototype
//   scope, "declarator_suffix: '(' parameter_type_list ')'" closes it; when the
//   declarator it belongs to turns out to head a function definition (a var_declarator
//   reduced with '{' ahead), its names open the body's scope, which the body's
//   block_start then takes over. An old-style definition's identifier list opens the
//   body's scope at once: the declarations between ')' and '{' declare into it.
// - Enumerators are ordinary identifiers of the scope around their enum; tags, labels
//   and members have their own name spaces and hide nothing.
// An ordinary identifier is kept only when it hides a visible name; a typedef name
// always.
//
// When a name is declared, or a scope ends, while the parser's lookahead is already
// read, the lookahead is classified again before the reduction returns: the engine
// looks up the next action with the lookahead's token only after reduce returns
// (pushGoto or gotoState, then lookupAction). Lexemes read ahead for a conflict action
// (the LexemeCache) would be classified when they are read and never again; the C
// parse table has no conflict actions, so that does not occur.
//
// The order of events, for some texts (productions by name, the lookahead in
// brackets):
//   typedef int T; T x;
//     typedef                 storage_class: 'typedef'         typedef mark set
//     declarator_identifier   paren_var_declarator: IDENTIFIER [;]
//                                                              T waits
//     typed_declarator_after_specifier [;]                     T declared a typedef name
//     typed_declaration       declaration: ... ';' [T]         mark cleared; T was read
//                                                              after the ';' was shifted:
//                                                              TYPEDEF_NAME
//     typename_type_first     typename_type_specifier: TYPEDEF_NAME [x]
//                                                              ... x declared (not kept)
//   typedef struct S { int a; } S;
//     typedef: mark set; tag_identifier: S waits as a tag; the member a waits at
//     declarator_identifier and is dropped at member_declarator (the member declaration
//     does not clear the mark); struct_definition takes the tag S;
//     declarator_identifier: S waits; typed_declarator_after_specifier declares S a
//     typedef name (the tag S stays no typedef name: tags have their own name space)
//   typedef int (*F)(int x);
//     typedef: mark set; declarator_identifier: F waits; var_declarator_paren,
//     var_pointer; declarator_identifier: x waits; parameter_type_named takes x;
//     first_parameter opens a prototype scope with x (kept only when it hides
//     something); suffix_parameters closes it; postfix_var_parenthesised_with_suffix,
//     unary_var_postfix, var_declarator_unary with [;] ahead (no function body);
//     typed_declarator_after_specifier declares F a typedef name
//   typedef int A[10], *P;
//     typedef: mark set; declarator_identifier: A waits; sized_array, suffix_array,
//     var_with_suffix, unary_var_postfix, var_declarator_unary, declarator_var;
//     typed_declarator_after_specifier [,] declares A; declarator_identifier: P waits;
//     var_declarator_paren, var_pointer, var_declarator_unary, declarator_var;
//     next_typed_declarator [;] declares P
//   int T; void f(void) { { typedef int T; T a; } T = 2; }
//     block_start [{] opens the inner block's scope; typed_declarator_after_specifier
//     [;] declares T a typedef name there; T of "T a" is read after that: TYPEDEF_NAME
//     (typename_type_first); after the inner '}' the lexeme T is read while the block
//     is still open (TYPEDEF_NAME); compound_with_declarations [T] closes the scope and
//     classifies the lookahead again: IDENTIFIER, the variable
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/Lexeme.h"
#include "translate/TypedefScopes.h"

namespace morvane {

class Parser;

class TypedefClassifier {
 public:
  // What a reduction means to the classifier.
  enum class Event : std::uint8_t {
    None,
    DeclarationEnd,      // declaration: ...
    TypedefStorage,      // storage_class: 'typedef'
    DeclaratorName,      // the name of a declarator, its terminal at position 0
    DeclaratorEnd,       // a declarator is complete when '=' or '{' is ahead
    InitDeclarator,      // a declarator of a declaration with its initializer
    MemberDeclarator,    // a struct or union member's declarator
    NamedParameter,      // a parameter declaration with a declarator that names it
    UnnamedParameter,    // a parameter declaration without a name
    FirstParameter,      // parameter_list: parameter_declaration
    NextParameter,       // parameter_list: parameter_list ',' parameter_declaration
    ParameterListEnd,    // declarator_suffix: '(' parameter_type_list ')'
    EmptyParameterList,  // declarator_suffix: '(' ')'
    ArraySuffix,         // declarator_suffix: array_suffix
    NameSuffix,          // postfix_var_declarator: paren_var_declarator declarator_suffix
    FirstOldStyleName,   // identifier_list: IDENTIFIER
    NextOldStyleName,    // identifier_list: identifier_list ',' IDENTIFIER
    OldStyleFunction,    // postfix_kr_function_declarator: ... '(' identifier_list ')'
    TagName,             // tag_name: IDENTIFIER or TYPEDEF_NAME
    TagUse,              // a struct, union or enum tag, a label or a goto target
    Enumerator,          // enumerator_list: ... tag_name enum_value_opt
    BlockStart,          // block_start: (empty), with a compound statement's '{' ahead
    BlockEnd,            // compound_statement: ...
    FunctionEnd,         // function_definition: ...
  };

  // A production the classifier reacts to, by name (cgrammar::prod) and by its rule as
  // the grammar writes it.
  struct Rule {
    std::int32_t production;
    std::string_view text;
    Event event;
  };
  // The productions named one by one; the declaration, compound_statement and
  // function_definition productions are found by their left sides.
  static const std::vector<Rule>& rules();
  // The event of a production (None for those that mean nothing here).
  static Event eventOf(std::uint32_t production) noexcept;

  TypedefClassifier() = default;

  // Every lexeme the lexer delivers (null at the end), before the parser takes it as
  // its lookahead: an IDENTIFIER that names a visible typedef becomes TYPEDEF_NAME.
  void scanned(Lexeme* lexeme);
  // Every reduction, before its action runs.
  void reducing(Parser& parser, std::uint32_t production);

  const TypedefScopes& scopes() const noexcept { return scopes_; }

 private:
  struct PendingName {
    std::string name;
    bool declared = false;  // declared already, when its initializer began
  };

  std::optional<PendingName> takeName();
  void declareInDeclaration(std::string_view name);
  void declareOrdinary(std::string_view name);
  void openBody(const TypedefScopes::Names& names);
  void openBlock(const Lexeme* brace);
  void closeBlock(const Lexeme* brace);
  void classify(Lexeme& lexeme) const;

  TypedefScopes scopes_;
  bool typedefDeclaration_ = false;                           // 'typedef' in the declaration under way
  std::vector<PendingName> names_;                            // declarator names not yet taken
  std::vector<std::string> tags_;                             // tag names not yet taken
  std::optional<std::string> parameter_;                      // the latest parameter declaration's name
  std::optional<TypedefScopes::Names> closedParameters_;      // the latest parameter list's names
  std::optional<TypedefScopes::Names> declaratorParameters_;  // those of the latest name's own list
  std::vector<std::string> oldStyleNames_;                    // the identifier list under way
  bool changed_ = false;                                      // a name or scope changed in this reduction
};

}  // namespace morvane
