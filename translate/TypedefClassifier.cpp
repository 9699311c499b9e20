// TypedefClassifier: the events of the reductions, the scopes they open and close,
// and the classification of identifiers as they are read and again after a change.
#include "translate/TypedefClassifier.h"

#include <array>

#include "cgrammar/CSymbols.h"
#include "parser/Parser.h"

namespace morvane {

namespace {

using Event = TypedefClassifier::Event;
namespace prod = cgrammar::prod;

// Scope tags: a block scope is tagged with the place of its '{' (line and offset,
// never negative); a prototype scope and a function body's scope before its '{'
// carry these.
constexpr TypedefScopes::Tag kPrototypeTag = -1;
// Both tags are negative and braceTag never is, so they cannot match a block's tag; openBlock
// compares the innermost tag with kBodyBeforeBraceTag to tell a function body's scope opened early
// from a new block.
constexpr TypedefScopes::Tag kBodyBeforeBraceTag = -2;

TypedefScopes::Tag braceTag(const Lexeme& brace) noexcept {
  return (static_cast<TypedefScopes::Tag>(brace.line()) << 32) | static_cast<std::uint32_t>(brace.offset());
}

// The text of the lexeme at that position of the reduction's right side, or an empty view when
// that element has no lexeme. Every caller copies the view into a std::string before keeping it.
std::string_view tokenText(Parser& parser, std::int32_t position) {
  const Lexeme* lexeme = parser.elementFromProduction(position).lexeme();
  return lexeme != nullptr ? lexeme->view() : std::string_view();
}

// Maps each listed production to its event. makeEvents writes these after the defaults it derives
// from left sides, so an entry here overrides such a default.
const std::vector<TypedefClassifier::Rule> kRules = {
    {prod::kUntypedDeclaratorAfterStorage,
     "untyped_declarator_list: storage_qualifier_list var_declarator initializer_opt", Event::InitDeclarator},
    {prod::kUntypedDeclaratorAfterQualifiers,
     "untyped_declarator_list: qualifier_list var_declarator initializer_opt", Event::InitDeclarator},
    {prod::kNextUntypedDeclarator,
     "untyped_declarator_list: untyped_declarator_list ',' var_declarator initializer_opt",
     Event::InitDeclarator},
    {prod::kTypedDeclaratorAfterSpecifier,
     "typed_declarator_list: declaration_specifier declarator initializer_opt", Event::InitDeclarator},
    {prod::kTypedDeclaratorAfterType, "typed_declarator_list: type_specifier declarator initializer_opt",
     Event::InitDeclarator},
    {prod::kNextTypedDeclarator,
     "typed_declarator_list: typed_declarator_list ',' declarator initializer_opt", Event::InitDeclarator},
    {prod::kTypedef, "storage_class: 'typedef'", Event::TypedefStorage},
    {prod::kStructDefinition,
     "struct_or_union_specifier: struct_or_union tag_name '{' member_declaration_list '}'", Event::TagUse},
    {prod::kStructReference, "struct_or_union_specifier: struct_or_union tag_name", Event::TagUse},
    {prod::kMemberDeclarator, "member_declarator: declarator bit_width_opt", Event::MemberDeclarator},
    {prod::kMemberVarDeclarator, "member_var_declarator: var_declarator bit_width_opt",
     Event::MemberDeclarator},
    {prod::kEnumDefinition, "enum_specifier: 'enum' tag_name '{' enumerator_list '}'", Event::TagUse},
    {prod::kEnumReference, "enum_specifier: 'enum' tag_name", Event::TagUse},
    {prod::kFirstEnumerator, "enumerator_list: tag_name enum_value_opt", Event::Enumerator},
    {prod::kNextEnumerator, "enumerator_list: enumerator_list ',' tag_name enum_value_opt",
     Event::Enumerator},
    {prod::kFirstParameter, "parameter_list: parameter_declaration", Event::FirstParameter},
    {prod::kNextParameter, "parameter_list: parameter_list ',' parameter_declaration", Event::NextParameter},
    {prod::kParameterSpecifierOnly, "parameter_declaration: declaration_specifier", Event::UnnamedParameter},
    {prod::kParameterSpecifierAbstract, "parameter_declaration: declaration_specifier abstract_declarator",
     Event::UnnamedParameter},
    {prod::kParameterSpecifierNamed, "parameter_declaration: declaration_specifier var_declarator",
     Event::NamedParameter},
    {prod::kParameterSpecifierTypedefNamed,
     "parameter_declaration: declaration_specifier param_typename_declarator", Event::NamedParameter},
    {prod::kParameterStorageOnly, "parameter_declaration: storage_qualifier_list", Event::UnnamedParameter},
    {prod::kParameterStorageAbstract, "parameter_declaration: storage_qualifier_list abstract_declarator",
     Event::UnnamedParameter},
    {prod::kParameterStorageNamed, "parameter_declaration: storage_qualifier_list var_declarator",
     Event::NamedParameter},
    {prod::kParameterTypeOnly, "parameter_declaration: type_specifier", Event::UnnamedParameter},
    {prod::kParameterTypeAbstract, "parameter_declaration: type_specifier abstract_declarator",
     Event::UnnamedParameter},
    {prod::kParameterTypeNamed, "parameter_declaration: type_specifier var_declarator",
     Event::NamedParameter},
    {prod::kParameterTypeTypedefNamed, "parameter_declaration: type_specifier param_typename_declarator",
     Event::NamedParameter},
    {prod::kParameterQualifiersOnly, "parameter_declaration: qualifier_list", Event::UnnamedParameter},
    {prod::kParameterQualifiersAbstract, "parameter_declaration: qualifier_list abstract_declarator",
     Event::UnnamedParameter},
    {prod::kParameterQualifiersNamed, "parameter_declaration: qualifier_list var_declarator",
     Event::NamedParameter},
    {prod::kFirstOldStyleName, "identifier_list: IDENTIFIER", Event::FirstOldStyleName},
    {prod::kNextOldStyleName, "identifier_list: identifier_list ',' IDENTIFIER", Event::NextOldStyleName},
    {prod::kTagIdentifier, "tag_name: IDENTIFIER", Event::TagName},
    {prod::kTagTypedefName, "tag_name: TYPEDEF_NAME", Event::TagName},
    {prod::kLabel, "labeled_statement: tag_name ':' statement", Event::TagUse},
    {prod::kBlockStart, "block_start: (empty)", Event::BlockStart},
    {prod::kGoto, "jump_statement: 'goto' tag_name ';'", Event::TagUse},
    {prod::kDeclaratorTypename, "declarator: typename_declarator", Event::DeclaratorEnd},
    {prod::kTypedefNameDeclarator, "param_typename_declarator: TYPEDEF_NAME", Event::DeclaratorName},
    {prod::kTypedefNameWithSuffix, "param_typename_declarator: TYPEDEF_NAME declarator_suffix",
     Event::DeclaratorName},
    {prod::kSimpleTypedefName, "simple_paren_typename_declarator: TYPEDEF_NAME", Event::DeclaratorName},
    {prod::kVarDeclaratorUnary, "var_declarator: unary_var_declarator", Event::DeclaratorEnd},
    {prod::kVarDeclaratorParen, "var_declarator: paren_var_declarator", Event::DeclaratorEnd},
    {prod::kVarWithSuffix, "postfix_var_declarator: paren_var_declarator declarator_suffix",
     Event::NameSuffix},
    {prod::kDeclaratorIdentifier, "paren_var_declarator: IDENTIFIER", Event::DeclaratorName},
    {prod::kKrDeclaratorNames, "postfix_kr_function_declarator: paren_var_declarator '(' identifier_list ')'",
     Event::OldStyleFunction},
    {prod::kSuffixArray, "declarator_suffix: array_suffix", Event::ArraySuffix},
    {prod::kSuffixEmptyParameters, "declarator_suffix: '(' ')'", Event::EmptyParameterList},
    {prod::kSuffixParameters, "declarator_suffix: '(' parameter_type_list ')'", Event::ParameterListEnd},
};

// Each slot starts as Event::None, the enum's zero. Productions of declaration, compound_statement
// and function_definition get their events from their left side.
std::array<Event, cgrammar::kProductionCount> makeEvents() {
  std::array<Event, cgrammar::kProductionCount> events{};
  for (std::int32_t n = 0; n < cgrammar::kProductionCount; ++n) {
    const std::int32_t lhs = cgrammar::kProductionLhs[n];
    if (lhs == cgrammar::nt::kDeclaration) events[static_cast<std::size_t>(n)] = Event::DeclarationEnd;
    if (lhs == cgrammar::nt::kCompoundStatement) events[static_cast<std::size_t>(n)] = Event::BlockEnd;
    if (lhs == cgrammar::nt::kFunctionDefinition) events[static_cast<std::size_t>(n)] = Event::FunctionEnd;
  }
  // Runs after the left-side pass, so a production that is both named here and belongs to one of
  // those three left sides ends with its rule's event.
  for (const TypedefClassifier::Rule& rule : kRules)
    events[static_cast<std::size_t>(rule.production)] = rule.event;
  return events;
}

// Built once, during static initialization. kRules is defined earlier in this translation unit, so
// it is already initialized when makeEvents reads it.
const std::array<Event, cgrammar::kProductionCount> kEvents = makeEvents();

}  // namespace

const std::vector<TypedefClassifier::Rule>& TypedefClassifier::rules() { return kRules; }

// Production numbers beyond the table map to None, which makes reducing return at once.
TypedefClassifier::Event TypedefClassifier::eventOf(std::uint32_t production) noexcept {
  return production < kEvents.size() ? kEvents[production] : Event::None;
}

// Unlike scanned, this works in both directions. A lexeme already marked TYPEDEF_NAME returns to
// IDENTIFIER once an ordinary declaration hides the typedef or its scope closes. Tokens other than
// these two are left alone.
void TypedefClassifier::classify(Lexeme& lexeme) const {
  const std::int32_t token = lexeme.token();
  if (token != cgrammar::tok::kIdentifier && token != cgrammar::tok::kTypedefName) return;
  lexeme.setToken(scopes_.isTypedefName(lexeme.view()) ? cgrammar::tok::kTypedefName
                                                       : cgrammar::tok::kIdentifier);
}

// Only promotes IDENTIFIER to TYPEDEF_NAME. A null lexeme, at the end of input, is passed over.
void TypedefClassifier::scanned(Lexeme* lexeme) {
  if (lexeme != nullptr && lexeme->token() == cgrammar::tok::kIdentifier &&
      scopes_.isTypedefName(lexeme->view()))
    lexeme->setToken(cgrammar::tok::kTypedefName);
}

// Pops the top of the stack, which holds the current declarator's name because inner declarators
// are taken first.
std::optional<TypedefClassifier::PendingName> TypedefClassifier::takeName() {
  if (names_.empty()) return std::nullopt;  // only after a syntax error
  PendingName name = std::move(names_.back());
  names_.pop_back();
  return name;
}

// Under the typedef mark the name is always recorded as a typedef name. Otherwise it is recorded
// as ordinary, and only when it would hide something.
void TypedefClassifier::declareInDeclaration(std::string_view name) {
  if (typedefDeclaration_) {
    scopes_.declare(name, TypedefScopes::Kind::Typedef);
    changed_ = true;
  } else {
    declareOrdinary(name);
  }
}

// Any visible declaration, ordinary or typedef, makes the name worth recording. When that
// declaration is in the same scope, declare then changes its kind to Ordinary.
void TypedefClassifier::declareOrdinary(std::string_view name) {
  // A name declared nowhere else is an identifier anyway: it is kept only to hide.
  if (!scopes_.find(name)) return;
  scopes_.declare(name, TypedefScopes::Kind::Ordinary);
  changed_ = true;
}

// Reopens the parameters' names, taken from the closed prototype scope or gathered from an
// old-style list, in a scope that awaits the body's '{'. The typedef mark is cleared because a
// function definition never reduces a declaration production. Setting changed_ makes reducing
// classify the lookahead again.
void TypedefClassifier::openBody(const TypedefScopes::Names& names) {
  scopes_.open(kBodyBeforeBraceTag);
  for (const auto& [name, kind] : names) scopes_.declare(name, kind);
  changed_ = true;
  typedefDeclaration_ = false;
}

// When a function body's scope is waiting, its tag is rewritten instead of opening a new scope.
// The parameters and the body's outermost declarations then share one scope, so a body declaration
// of a parameter's name changes its kind in place.
void TypedefClassifier::openBlock(const Lexeme* brace) {
  if (brace == nullptr) return;  // never: block_start is reduced with its '{' ahead
  if (scopes_.tag() == kBodyBeforeBraceTag)
    scopes_.setTag(braceTag(*brace));  // a function body: its parameters' scope
  else
    scopes_.open(braceTag(*brace));
}

// Searches downward from the innermost scope for the one tagged with this '{'. The loop stops
// before the file scope, so that scope is never closed. If no scope matches, nothing closes.
// Example: depth 3 with the match one below the innermost (n = 1) closes two scopes.
void TypedefClassifier::closeBlock(const Lexeme* brace) {
  if (brace == nullptr) return;
  const TypedefScopes::Tag tag = braceTag(*brace);
  for (std::size_t n = 0; n + 1 < scopes_.depth(); ++n) {
    if (scopes_.tagBelow(n) != tag) continue;
    // Scopes above the block's own are left over from a syntax error.
    for (std::size_t i = 0; i <= n; ++i) scopes_.close();
    changed_ = true;
    return;
  }
}

// changed_ is reset here, set by the helpers, and read at the end to decide whether the lookahead
// is classified again.
void TypedefClassifier::reducing(Parser& parser, std::uint32_t production) {
  changed_ = false;
  switch (eventOf(production)) {
    case Event::None:
      return;
    case Event::DeclarationEnd:
      typedefDeclaration_ = false;
      break;
    case Event::TypedefStorage:
      typedefDeclaration_ = true;
      break;
    case Event::DeclaratorName:
      // In every DeclaratorName production the name is the terminal at position 0. It waits
      // undeclared until a later event takes it.
      names_.push_back({std::string(tokenText(parser, 0)), false});
      break;
    case Event::DeclaratorEnd: {
      const Lexeme* ahead = parser.lookahead();
      if (ahead == nullptr) break;
      // The declared flag keeps InitDeclarator from declaring the same name a second time.
      if (ahead->token() == cgrammar::tok::kEqual && !names_.empty() && !names_.back().declared) {
        // The initializer sees the name declared: its scope begins at the end of its
        // declarator.
        names_.back().declared = true;
        declareInDeclaration(names_.back().name);
      } else if (ahead->token() == cgrammar::tok::kLBrace && declaratorParameters_) {
        // Only a function definition has a '{' after its declarator.
        openBody(*declaratorParameters_);
        declaratorParameters_.reset();
      }
      break;
    }
    case Event::InitDeclarator:
      // A name already declared when its '=' was ahead is only popped here.
      if (const auto name = takeName(); name && !name->declared) declareInDeclaration(name->name);
      break;
    case Event::MemberDeclarator:
      // Member names have their own name space, so they are popped without being declared.
      takeName();
      break;
    case Event::NamedParameter:
      // The parameter_list reduction comes after this one, so the name waits in parameter_ until
      // FirstParameter or NextParameter declares it.
      if (auto name = takeName()) parameter_ = std::move(name->name);
      break;
    case Event::UnnamedParameter:
      parameter_.reset();
      break;
    case Event::FirstParameter:
      // Opened only at the first parameter's list reduction. The first name, held in parameter_,
      // then falls through and is declared inside the new scope.
      scopes_.open(kPrototypeTag);
      [[fallthrough]];
    case Event::NextParameter:
      if (parameter_) declareOrdinary(*parameter_);
      parameter_.reset();
      break;
    case Event::ParameterListEnd:
      // When the innermost scope is not a prototype scope, an empty list is recorded and no scope
      // is closed.
      if (scopes_.tag() == kPrototypeTag) {
        closedParameters_ = scopes_.take();
        changed_ = true;
      } else {
        closedParameters_.emplace();
      }
      break;
    case Event::EmptyParameterList:
      // An empty list still counts, so a definition such as "f() {" opens a body scope.
      closedParameters_.emplace();
      break;
    case Event::ArraySuffix:
      // An array suffix leaves no parameter list that a following '{' could take as a body's
      // parameters.
      closedParameters_.reset();
      break;
    case Event::NameSuffix:
      // The suffix right after the name: for a function definition, its parameters.
      declaratorParameters_ = std::move(closedParameters_);
      closedParameters_.reset();
      break;
    case Event::FirstOldStyleName:
      oldStyleNames_.assign(1, std::string(tokenText(parser, 0)));
      break;
    case Event::NextOldStyleName:
      // In "identifier_list ',' IDENTIFIER" the new name is at position 2.
      oldStyleNames_.emplace_back(tokenText(parser, 2));
      break;
    case Event::OldStyleFunction: {
      // Only a function definition has an identifier list.
      TypedefScopes::Names names;
      // Follows the same rule as declareOrdinary: a name is kept only when some declaration of it
      // is visible.
      for (const std::string& name : oldStyleNames_)
        if (scopes_.find(name)) names.emplace_back(name, TypedefScopes::Kind::Ordinary);
      oldStyleNames_.clear();
      openBody(names);
      break;
    }
    case Event::TagName:
      // Both tags and enumerator names arrive through tag_name. TagUse drops one; Enumerator
      // declares one in the current scope.
      tags_.emplace_back(tokenText(parser, 0));
      break;
    case Event::TagUse:
      if (!tags_.empty()) tags_.pop_back();
      break;
    case Event::Enumerator:
      if (!tags_.empty()) {
        declareOrdinary(tags_.back());
        tags_.pop_back();
      }
      break;
    case Event::BlockStart:
      // The lookahead is the block's '{'. An empty scope hides nothing: no lexeme is
      // classified again.
      openBlock(parser.lookahead());
      break;
    case Event::BlockEnd:
      // The '{' at position 1 is the lexeme openBlock tagged, so braceTag gives the same value for
      // it.
      closeBlock(parser.elementFromProduction(1).lexeme());  // block_start '{' ... '}'
      break;
    case Event::FunctionEnd:
      takeName();  // at file scope: a typedef name of the same scope cannot be declared again
      typedefDeclaration_ = false;
      break;
  }
  // The engine looks up its next action with the lookahead's token after this returns, so a lexeme
  // read before the change must be classified again now.
  if (changed_ && parser.lookahead() != nullptr) classify(*parser.lookahead());
}

}  // namespace morvane
