// TypedefClassifier: the events of the reductions, the scopes they open and close,
// and the classification of identifiers as they are read and again after a change.
#include "translate/TypedefClassifier.h"

#include <array>

#include "cgrammar/CSymbols.h"
#include "parser/Parser.h"

namespace morvane {

namespace {

using Event = TypedefClassifier::Event;

// Scope tags: a block scope is tagged with the place of its '{' (line and offset,
// never negative); a prototype scope and a function body's scope before its '{'
// carry these.
constexpr TypedefScopes::Tag kPrototypeTag = -1;
constexpr TypedefScopes::Tag kBodyBeforeBraceTag = -2;

TypedefScopes::Tag braceTag(const Lexeme& brace) noexcept {
  return (static_cast<TypedefScopes::Tag>(brace.line()) << 32) | static_cast<std::uint32_t>(brace.offset());
}

std::string_view tokenText(Parser& parser, std::int32_t position) {
  const Lexeme* lexeme = parser.elementFromProduction(position).lexeme();
  return lexeme != nullptr ? lexeme->view() : std::string_view();
}

const std::vector<TypedefClassifier::Rule> kRules = {
    {95, "untyped_declarator_list: storage_qualifier_list var_declarator initializer_opt",
     Event::InitDeclarator},
    {96, "untyped_declarator_list: qualifier_list var_declarator initializer_opt", Event::InitDeclarator},
    {97, "untyped_declarator_list: untyped_declarator_list ',' var_declarator initializer_opt",
     Event::InitDeclarator},
    {98, "typed_declarator_list: declaration_specifier declarator initializer_opt", Event::InitDeclarator},
    {99, "typed_declarator_list: type_specifier declarator initializer_opt", Event::InitDeclarator},
    {100, "typed_declarator_list: typed_declarator_list ',' declarator initializer_opt",
     Event::InitDeclarator},
    {136, "storage_class: 'typedef'", Event::TypedefStorage},
    {154, "struct_or_union_specifier: struct_or_union tag_name '{' member_declaration_list '}'",
     Event::TagUse},
    {155, "struct_or_union_specifier: struct_or_union tag_name", Event::TagUse},
    {166, "member_declarator: declarator bit_width_opt", Event::MemberDeclarator},
    {168, "member_var_declarator: var_declarator bit_width_opt", Event::MemberDeclarator},
    {174, "enum_specifier: 'enum' tag_name '{' enumerator_list '}'", Event::TagUse},
    {175, "enum_specifier: 'enum' tag_name", Event::TagUse},
    {176, "enumerator_list: tag_name enum_value_opt", Event::Enumerator},
    {177, "enumerator_list: enumerator_list ',' tag_name enum_value_opt", Event::Enumerator},
    {182, "parameter_list: parameter_declaration", Event::FirstParameter},
    {183, "parameter_list: parameter_list ',' parameter_declaration", Event::NextParameter},
    {184, "parameter_declaration: declaration_specifier", Event::UnnamedParameter},
    {185, "parameter_declaration: declaration_specifier abstract_declarator", Event::UnnamedParameter},
    {186, "parameter_declaration: declaration_specifier var_declarator", Event::NamedParameter},
    {187, "parameter_declaration: declaration_specifier param_typename_declarator", Event::NamedParameter},
    {188, "parameter_declaration: storage_qualifier_list", Event::UnnamedParameter},
    {189, "parameter_declaration: storage_qualifier_list abstract_declarator", Event::UnnamedParameter},
    {190, "parameter_declaration: storage_qualifier_list var_declarator", Event::NamedParameter},
    {191, "parameter_declaration: type_specifier", Event::UnnamedParameter},
    {192, "parameter_declaration: type_specifier abstract_declarator", Event::UnnamedParameter},
    {193, "parameter_declaration: type_specifier var_declarator", Event::NamedParameter},
    {194, "parameter_declaration: type_specifier param_typename_declarator", Event::NamedParameter},
    {195, "parameter_declaration: qualifier_list", Event::UnnamedParameter},
    {196, "parameter_declaration: qualifier_list abstract_declarator", Event::UnnamedParameter},
    {197, "parameter_declaration: qualifier_list var_declarator", Event::NamedParameter},
    {198, "identifier_list: IDENTIFIER", Event::FirstOldStyleName},
    {199, "identifier_list: identifier_list ',' IDENTIFIER", Event::NextOldStyleName},
    {200, "tag_name: IDENTIFIER", Event::TagName},
    {201, "tag_name: TYPEDEF_NAME", Event::TagName},
    {219, "labeled_statement: tag_name ':' statement", Event::TagUse},
    {237, "jump_statement: 'goto' tag_name ';'", Event::TagUse},
    {261, "declarator: typename_declarator", Event::DeclaratorEnd},
    {264, "param_typename_declarator: TYPEDEF_NAME", Event::DeclaratorName},
    {265, "param_typename_declarator: TYPEDEF_NAME declarator_suffix", Event::DeclaratorName},
    {280, "simple_paren_typename_declarator: TYPEDEF_NAME", Event::DeclaratorName},
    {282, "var_declarator: unary_var_declarator", Event::DeclaratorEnd},
    {283, "var_declarator: paren_var_declarator", Event::DeclaratorEnd},
    {287, "postfix_var_declarator: paren_var_declarator declarator_suffix", Event::NameSuffix},
    {290, "paren_var_declarator: IDENTIFIER", Event::DeclaratorName},
    {295, "postfix_kr_function_declarator: paren_var_declarator '(' identifier_list ')'",
     Event::OldStyleFunction},
    {301, "declarator_suffix: array_suffix", Event::ArraySuffix},
    {302, "declarator_suffix: '(' ')'", Event::EmptyParameterList},
    {303, "declarator_suffix: '(' parameter_type_list ')'", Event::ParameterListEnd},
};

std::array<Event, cgrammar::kProductionCount> makeEvents() {
  std::array<Event, cgrammar::kProductionCount> events{};
  for (std::int32_t n = 0; n < cgrammar::kProductionCount; ++n) {
    const std::int32_t lhs = cgrammar::kProductionLhs[n];
    if (lhs == cgrammar::nt::kDeclaration) events[static_cast<std::size_t>(n)] = Event::DeclarationEnd;
    if (lhs == cgrammar::nt::kCompoundStatement) events[static_cast<std::size_t>(n)] = Event::BlockEnd;
    if (lhs == cgrammar::nt::kFunctionDefinition) events[static_cast<std::size_t>(n)] = Event::FunctionEnd;
  }
  for (const TypedefClassifier::Rule& rule : kRules)
    events[static_cast<std::size_t>(rule.production)] = rule.event;
  return events;
}

const std::array<Event, cgrammar::kProductionCount> kEvents = makeEvents();

}  // namespace

const std::vector<TypedefClassifier::Rule>& TypedefClassifier::rules() { return kRules; }

TypedefClassifier::Event TypedefClassifier::eventOf(std::uint32_t production) noexcept {
  return production < kEvents.size() ? kEvents[production] : Event::None;
}

void TypedefClassifier::classify(Lexeme& lexeme) const {
  const std::int32_t token = lexeme.token();
  if (token != cgrammar::tok::kIdentifier && token != cgrammar::tok::kTypedefName) return;
  lexeme.setToken(scopes_.isTypedefName(lexeme.view()) ? cgrammar::tok::kTypedefName
                                                       : cgrammar::tok::kIdentifier);
}

void TypedefClassifier::scanned(const Parser& parser, Lexeme* lexeme) {
  // The lookahead before this lexeme has just been shifted when it is the top of the
  // stack (during error recovery skipped lexemes are not). A '{' after which the
  // parser can go on with a declaration_list opens a compound statement.
  const ParseStack& stack = parser.stack();
  const Lexeme* previous = parser.lookahead();
  if (previous != nullptr && previous->token() == cgrammar::tok::kLBrace && stack.count() > 0 &&
      stack.top()->lexeme() == previous &&
      parser.table().gotoTarget(stack.top()->state(), cgrammar::nt::kDeclarationList) >= 0) {
    if (scopes_.tag() == kBodyBeforeBraceTag)
      scopes_.setTag(braceTag(*previous));  // a function body: its parameters' scope
    else
      scopes_.open(braceTag(*previous));
  }
  if (lexeme != nullptr && lexeme->token() == cgrammar::tok::kIdentifier &&
      scopes_.isTypedefName(lexeme->view()))
    lexeme->setToken(cgrammar::tok::kTypedefName);
}

std::optional<TypedefClassifier::PendingName> TypedefClassifier::takeName() {
  if (names_.empty()) return std::nullopt;  // only after a syntax error
  PendingName name = std::move(names_.back());
  names_.pop_back();
  return name;
}

void TypedefClassifier::declareInDeclaration(std::string_view name) {
  if (typedefDeclaration_) {
    scopes_.declare(name, TypedefScopes::Kind::Typedef);
    changed_ = true;
  } else {
    declareOrdinary(name);
  }
}

void TypedefClassifier::declareOrdinary(std::string_view name) {
  // A name declared nowhere else is an identifier anyway: it is kept only to hide.
  if (!scopes_.find(name)) return;
  scopes_.declare(name, TypedefScopes::Kind::Ordinary);
  changed_ = true;
}

void TypedefClassifier::openBody(const TypedefScopes::Names& names) {
  scopes_.open(kBodyBeforeBraceTag);
  for (const auto& [name, kind] : names) scopes_.declare(name, kind);
  changed_ = true;
  typedefDeclaration_ = false;
}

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
      names_.push_back({std::string(tokenText(parser, 0)), false});
      break;
    case Event::DeclaratorEnd: {
      const Lexeme* ahead = parser.lookahead();
      if (ahead == nullptr) break;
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
      if (const auto name = takeName(); name && !name->declared) declareInDeclaration(name->name);
      break;
    case Event::MemberDeclarator:
      takeName();
      break;
    case Event::NamedParameter:
      if (auto name = takeName()) parameter_ = std::move(name->name);
      break;
    case Event::UnnamedParameter:
      parameter_.reset();
      break;
    case Event::FirstParameter:
      scopes_.open(kPrototypeTag);
      [[fallthrough]];
    case Event::NextParameter:
      if (parameter_) declareOrdinary(*parameter_);
      parameter_.reset();
      break;
    case Event::ParameterListEnd:
      if (scopes_.tag() == kPrototypeTag) {
        closedParameters_ = scopes_.take();
        changed_ = true;
      } else {
        closedParameters_.emplace();
      }
      break;
    case Event::EmptyParameterList:
      closedParameters_.emplace();
      break;
    case Event::ArraySuffix:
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
      oldStyleNames_.emplace_back(tokenText(parser, 2));
      break;
    case Event::OldStyleFunction: {
      // Only a function definition has an identifier list.
      TypedefScopes::Names names;
      for (const std::string& name : oldStyleNames_)
        if (scopes_.find(name)) names.emplace_back(name, TypedefScopes::Kind::Ordinary);
      oldStyleNames_.clear();
      openBody(names);
      break;
    }
    case Event::TagName:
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
    case Event::BlockEnd:
      closeBlock(parser.elementFromProduction(0).lexeme());
      break;
    case Event::FunctionEnd:
      takeName();  // at file scope: a typedef name of the same scope cannot be declared again
      typedefDeclaration_ = false;
      break;
  }
  if (changed_ && parser.lookahead() != nullptr) classify(*parser.lookahead());
}

}  // namespace morvane
