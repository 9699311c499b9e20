// The C grammar: the terminals, the nonterminals with their numbers in the parse
// table, and the named productions. morvane-tablegen builds the parse table "llr"
// from it, reading the token numbers from cgrammar/CTokens.lex: every terminal must
// be a token there, and every token the lexer delivers a terminal here.
//
// Syntax: '//' starts a comment. "%token NAME" declares a terminal; a name in single
// quotes is written as its lexeme ('[' or 'int'). "%nonterminal NAME NUMBER"
// declares a nonterminal; the left side of production 0 is numbered 0, the others run
// from 16385 up without gaps. "%expect SYMBOL REDUCED SHIFTED KEPT" declares a
// shift/reduce conflict the grammar has on purpose, naming the two productions. After
// "%%" each line holds one production: its name in brackets, the left side, a colon
// and the right side, or "(empty)". A name is lower_snake_case and unique; the
// generated cgrammar/CSymbols.h gives it as a constant ([if_then] -> prod::kIfThen),
// which the reduce actions and the typedef-name classifier use. Productions are
// numbered in the order written, from 0: a production goes in anywhere without
// renumbering.

// Identifiers, constants and string pieces. The lexer never delivers TYPEDEF_NAME
// (the token definition only declares it): the productions that need it are reduced
// only when something between lexer and parser classifies a name as one.
%token EOF
%token TYPEDEF_NAME
%token IDENTIFIER
%token OCTAL_CONSTANT
%token DECIMAL_CONSTANT
%token HEX_CONSTANT
%token CHAR_CONSTANT
%token CHAR_OCTAL_CONSTANT
%token CHAR_HEX_CONSTANT
%token FLOAT_DOT_CONSTANT
%token FLOAT_FRACTION_CONSTANT
%token FLOAT_EXPONENT_CONSTANT
%token STRING_OPEN

// Punctuators.
%token '['
%token ']'
%token '('
%token ')'
%token '{'
%token '}'
%token '*'
%token ','
%token ':'
%token '='
%token ';'
%token '?'
%token '...'
%token '.'
%token '&'
%token '+'
%token '-'
%token '~'
%token '!'
%token '/'
%token '%'
%token '|'
%token '<'
%token '>'
%token '<<'
%token '>>'
%token '<='
%token '>='
%token '=='
%token '!='
%token '^'
%token '&&'
%token '||'
%token '->'
%token '++'
%token '--'
%token '*='
%token '/='
%token '%='
%token '+='
%token '-='
%token '<<='
%token '>>='
%token '&='
%token '^='
%token '|='

%token USER_TYPE_NAME

// Keywords.
%token 'auto'
%token 'break'
%token 'case'
%token 'char'
%token 'const'
%token 'continue'
%token 'default'
%token 'do'
%token 'double'
%token 'else'
%token 'enum'
%token 'extern'
%token 'float'
%token 'for'
%token 'goto'
%token 'if'
%token 'int'
%token 'long'
%token 'register'
%token 'return'
%token 'short'
%token 'signed'
%token 'sizeof'
%token 'static'
%token 'struct'
%token 'switch'
%token 'typedef'
%token 'union'
%token 'unsigned'
%token 'void'
%token 'volatile'
%token 'while'

%token STRING_TEXT
%token STRING_CLOSE

// Nonterminals by their number in the parse table.
%nonterminal goal                               0
%nonterminal constant                           16385
%nonterminal string_literal                     16386
%nonterminal string_literal_list                16387
%nonterminal primary_expression                 16388
%nonterminal expression                         16389
%nonterminal postfix_expression                 16390
%nonterminal argument_expression_list           16391
%nonterminal member_name                        16392
%nonterminal assignment_expression              16393
%nonterminal unary_expression                   16394
%nonterminal unary_operator                     16395
%nonterminal cast_expression                    16396
%nonterminal type_name                          16397
%nonterminal multiplicative_expression          16398
%nonterminal additive_expression                16399
%nonterminal shift_expression                   16400
%nonterminal relational_expression              16401
%nonterminal equality_expression                16402
%nonterminal and_expression                     16403
%nonterminal exclusive_or_expression            16404
%nonterminal inclusive_or_expression            16405
%nonterminal logical_and_expression             16406
%nonterminal logical_or_expression              16407
%nonterminal conditional_expression             16408
%nonterminal assignment_operator                16409
%nonterminal constant_expression                16410
%nonterminal expression_opt                     16411
%nonterminal tagged_declaration_specifier       16412
%nonterminal declaration                        16413
%nonterminal tagged_type_specifier              16414
%nonterminal typed_declarator_list              16415
%nonterminal untyped_declarator_list            16416
%nonterminal storage_qualifier_list             16417
%nonterminal var_declarator                     16418
%nonterminal initializer_opt                    16419
%nonterminal qualifier_list                     16420
%nonterminal declaration_specifier              16421
%nonterminal declarator                         16422
%nonterminal type_specifier                     16423
%nonterminal builtin_declaration_specifier      16424
%nonterminal typename_declaration_specifier     16425
%nonterminal builtin_type_specifier             16426
%nonterminal typename_type_specifier            16427
%nonterminal storage_class                      16428
%nonterminal storage_or_qualifier               16429
%nonterminal type_qualifier                     16430
%nonterminal builtin_type_name                  16431
%nonterminal tagged_type_name                   16432
%nonterminal struct_or_union_specifier          16433
%nonterminal enum_specifier                     16434
%nonterminal struct_or_union                    16435
%nonterminal member_declaration_list            16436
%nonterminal tag_name                           16437
%nonterminal member_declaration                 16438
%nonterminal member_typed_declarator_list       16439
%nonterminal member_untyped_declarator_list     16440
%nonterminal member_var_declarator              16441
%nonterminal member_declarator                  16442
%nonterminal bit_width_opt                      16443
%nonterminal bit_width                          16444
%nonterminal enumerator_list                    16445
%nonterminal enum_value_opt                     16446
%nonterminal parameter_list                     16447
%nonterminal parameter_type_list                16448
%nonterminal parameter_declaration              16449
%nonterminal abstract_declarator                16450
%nonterminal param_typename_declarator          16451
%nonterminal identifier_list                    16452
%nonterminal initializer                        16453
%nonterminal initializer_list                   16454
%nonterminal labeled_statement                  16455
%nonterminal statement                          16456
%nonterminal compound_statement                 16457
%nonterminal expression_statement               16458
%nonterminal selection_statement                16459
%nonterminal iteration_statement                16460
%nonterminal jump_statement                     16461
%nonterminal declaration_list                   16462
%nonterminal statement_list                     16463
%nonterminal external_declaration               16464
%nonterminal translation_unit                   16465
%nonterminal function_definition                16466
%nonterminal kr_function_declarator             16467
%nonterminal typename_declarator                16468
%nonterminal paren_typename_declarator          16469
%nonterminal declarator_suffix                  16470
%nonterminal plain_typename_declarator          16471
%nonterminal plain_postfix_typename_declarator  16472
%nonterminal paren_postfix_typename_declarator  16473
%nonterminal simple_paren_typename_declarator   16474
%nonterminal unary_var_declarator               16475
%nonterminal paren_var_declarator               16476
%nonterminal postfix_var_declarator             16477
%nonterminal postfix_kr_function_declarator     16478
%nonterminal unary_abstract_declarator          16479
%nonterminal postfix_abstract_declarator        16480
%nonterminal array_suffix                       16481
%nonterminal block_start                        16482

// The dangling else: after "if ( expression ) statement" an 'else' could end the if
// (reduce by if_then) or continue it (shift for if_then_else). Shifting gives every
// else to the nearest if that has none.
%expect 'else' if_then if_then_else shift

%%
// Start.
[start] goal: translation_unit EOF

// Constants and string literals.
[hex_constant]            constant: HEX_CONSTANT
[octal_constant]          constant: OCTAL_CONSTANT
[decimal_constant]        constant: DECIMAL_CONSTANT
[float_dot_constant]      constant: FLOAT_DOT_CONSTANT
[float_fraction_constant] constant: FLOAT_FRACTION_CONSTANT
[float_exponent_constant] constant: FLOAT_EXPONENT_CONSTANT
[char_constant]           constant: CHAR_CONSTANT
[char_octal_constant]     constant: CHAR_OCTAL_CONSTANT
[char_hex_constant]       constant: CHAR_HEX_CONSTANT

[first_string_literal] string_literal_list: string_literal
[next_string_literal]  string_literal_list: string_literal_list string_literal

[string_literal] string_literal: STRING_OPEN STRING_TEXT STRING_CLOSE

// Expressions.
[primary_identifier]    primary_expression: IDENTIFIER
[primary_constant]      primary_expression: constant
[primary_strings]       primary_expression: string_literal_list
[primary_parenthesised] primary_expression: '(' expression ')'

[postfix_from_primary]   postfix_expression: primary_expression
[subscript]              postfix_expression: postfix_expression '[' expression ']'
[call_without_arguments] postfix_expression: postfix_expression '(' ')'
[call_with_arguments]    postfix_expression: postfix_expression '(' argument_expression_list ')'
[member]                 postfix_expression: postfix_expression '.' member_name
[pointer_member]         postfix_expression: postfix_expression '->' member_name
[post_increment]         postfix_expression: postfix_expression '++'
[post_decrement]         postfix_expression: postfix_expression '--'

[member_identifier]   member_name: IDENTIFIER
[member_typedef_name] member_name: TYPEDEF_NAME

[first_argument] argument_expression_list: assignment_expression
[next_argument]  argument_expression_list: argument_expression_list ',' assignment_expression

[unary_from_postfix] unary_expression: postfix_expression
[pre_increment]      unary_expression: '++' unary_expression
[pre_decrement]      unary_expression: '--' unary_expression
[unary_operation]    unary_expression: unary_operator cast_expression
[sizeof_expression]  unary_expression: 'sizeof' unary_expression
[sizeof_type]        unary_expression: 'sizeof' '(' type_name ')'

[address_of]  unary_operator: '&'
[dereference] unary_operator: '*'
[unary_plus]  unary_operator: '+'
[unary_minus] unary_operator: '-'
[bitwise_not] unary_operator: '~'
[logical_not] unary_operator: '!'

[cast_from_unary] cast_expression: unary_expression
[cast]            cast_expression: '(' type_name ')' cast_expression

[multiplicative_from_cast] multiplicative_expression: cast_expression
[multiply]                 multiplicative_expression: multiplicative_expression '*' cast_expression
[divide]                   multiplicative_expression: multiplicative_expression '/' cast_expression
[modulo]                   multiplicative_expression: multiplicative_expression '%' cast_expression

[additive_from_multiplicative] additive_expression: multiplicative_expression
[add]                          additive_expression: additive_expression '+' multiplicative_expression
[subtract]                     additive_expression: additive_expression '-' multiplicative_expression

[shift_from_additive] shift_expression: additive_expression
[shift_left]          shift_expression: shift_expression '<<' additive_expression
[shift_right]         shift_expression: shift_expression '>>' additive_expression

[relational_from_shift] relational_expression: shift_expression
[less]                  relational_expression: relational_expression '<' shift_expression
[greater]               relational_expression: relational_expression '>' shift_expression
[less_or_equal]         relational_expression: relational_expression '<=' shift_expression
[greater_or_equal]      relational_expression: relational_expression '>=' shift_expression

[equality_from_relational] equality_expression: relational_expression
[equal]                    equality_expression: equality_expression '==' relational_expression
[not_equal]                equality_expression: equality_expression '!=' relational_expression

[and_from_equality] and_expression: equality_expression
[bitwise_and]       and_expression: and_expression '&' equality_expression

[exclusive_or_from_and] exclusive_or_expression: and_expression
[bitwise_xor]           exclusive_or_expression: exclusive_or_expression '^' and_expression

[inclusive_or_from_exclusive_or] inclusive_or_expression: exclusive_or_expression
[bitwise_or]                     inclusive_or_expression: inclusive_or_expression '|' exclusive_or_expression

[logical_and_from_inclusive_or] logical_and_expression: inclusive_or_expression
[logical_and]                   logical_and_expression: logical_and_expression '&&' inclusive_or_expression

[logical_or_from_logical_and] logical_or_expression: logical_and_expression
[logical_or]                  logical_or_expression: logical_or_expression '||' logical_and_expression

[conditional_from_logical_or] conditional_expression: logical_or_expression
[conditional]                 conditional_expression: logical_or_expression '?' expression ':' conditional_expression

[assignment_from_conditional] assignment_expression: conditional_expression
[assignment]                  assignment_expression: unary_expression assignment_operator assignment_expression

[assign]             assignment_operator: '='
[multiply_assign]    assignment_operator: '*='
[divide_assign]      assignment_operator: '/='
[modulo_assign]      assignment_operator: '%='
[add_assign]         assignment_operator: '+='
[subtract_assign]    assignment_operator: '-='
[shift_left_assign]  assignment_operator: '<<='
[shift_right_assign] assignment_operator: '>>='
[and_assign]         assignment_operator: '&='
[xor_assign]         assignment_operator: '^='
[or_assign]          assignment_operator: '|='

[expression_from_assignment] expression: assignment_expression
[comma]                      expression: expression ',' assignment_expression

[constant_expression] constant_expression: conditional_expression

[no_expression]   expression_opt: (empty)
[some_expression] expression_opt: expression

// Declarations.
[tagged_specifier_declaration] declaration: tagged_declaration_specifier ';'
[tagged_type_declaration]      declaration: tagged_type_specifier ';'
[typed_declaration]            declaration: typed_declarator_list ';'
[untyped_declaration]          declaration: untyped_declarator_list ';'

[untyped_declarator_after_storage]    untyped_declarator_list: storage_qualifier_list var_declarator initializer_opt
[untyped_declarator_after_qualifiers] untyped_declarator_list: qualifier_list var_declarator initializer_opt
[next_untyped_declarator]             untyped_declarator_list: untyped_declarator_list ',' var_declarator initializer_opt

[typed_declarator_after_specifier] typed_declarator_list: declaration_specifier declarator initializer_opt
[typed_declarator_after_type]      typed_declarator_list: type_specifier declarator initializer_opt
[next_typed_declarator]            typed_declarator_list: typed_declarator_list ',' declarator initializer_opt

[declaration_specifier_builtin]  declaration_specifier: builtin_declaration_specifier
[declaration_specifier_tagged]   declaration_specifier: tagged_declaration_specifier
[declaration_specifier_typename] declaration_specifier: typename_declaration_specifier

[type_specifier_builtin]  type_specifier: builtin_type_specifier
[type_specifier_tagged]   type_specifier: tagged_type_specifier
[type_specifier_typename] type_specifier: typename_type_specifier

[first_storage]             storage_qualifier_list: storage_class
[storage_after_qualifiers]  storage_qualifier_list: qualifier_list storage_class
[next_storage_or_qualifier] storage_qualifier_list: storage_qualifier_list storage_or_qualifier

[first_qualifier] qualifier_list: type_qualifier
[next_qualifier]  qualifier_list: qualifier_list type_qualifier

[either_storage]   storage_or_qualifier: storage_class
[either_qualifier] storage_or_qualifier: type_qualifier

[const]    type_qualifier: 'const'
[volatile] type_qualifier: 'volatile'

[builtin_spec_storage_then_type]         builtin_declaration_specifier: storage_qualifier_list builtin_type_name
[builtin_spec_type_then_storage]         builtin_declaration_specifier: builtin_type_specifier storage_class
[builtin_spec_plus_storage_or_qualifier] builtin_declaration_specifier: builtin_declaration_specifier storage_or_qualifier
[builtin_spec_plus_type_name]            builtin_declaration_specifier: builtin_declaration_specifier builtin_type_name

[builtin_type_first]            builtin_type_specifier: builtin_type_name
[builtin_type_after_qualifiers] builtin_type_specifier: qualifier_list builtin_type_name
[builtin_type_plus_qualifier]   builtin_type_specifier: builtin_type_specifier type_qualifier
[builtin_type_plus_name]        builtin_type_specifier: builtin_type_specifier builtin_type_name

[tagged_spec_storage_then_type]         tagged_declaration_specifier: storage_qualifier_list tagged_type_name
[tagged_spec_type_then_storage]         tagged_declaration_specifier: tagged_type_specifier storage_class
[tagged_spec_plus_storage_or_qualifier] tagged_declaration_specifier: tagged_declaration_specifier storage_or_qualifier

[tagged_type_first]            tagged_type_specifier: tagged_type_name
[tagged_type_after_qualifiers] tagged_type_specifier: qualifier_list tagged_type_name
[tagged_type_plus_qualifier]   tagged_type_specifier: tagged_type_specifier type_qualifier

[typename_spec_type_then_storage]         typename_declaration_specifier: typename_type_specifier storage_class
[typename_spec_storage_then_type]         typename_declaration_specifier: storage_qualifier_list TYPEDEF_NAME
[typename_spec_plus_storage_or_qualifier] typename_declaration_specifier: typename_declaration_specifier storage_or_qualifier

[typename_type_first]            typename_type_specifier: TYPEDEF_NAME
[typename_type_after_qualifiers] typename_type_specifier: qualifier_list TYPEDEF_NAME
[typename_type_plus_qualifier]   typename_type_specifier: typename_type_specifier type_qualifier

// Storage classes and type names.
[typedef]  storage_class: 'typedef'
[extern]   storage_class: 'extern'
[static]   storage_class: 'static'
[auto]     storage_class: 'auto'
[register] storage_class: 'register'

[user_type_name] builtin_type_name: USER_TYPE_NAME
[int]            builtin_type_name: 'int'
[char]           builtin_type_name: 'char'
[short]          builtin_type_name: 'short'
[long]           builtin_type_name: 'long'
[float]          builtin_type_name: 'float'
[double]         builtin_type_name: 'double'
[signed]         builtin_type_name: 'signed'
[unsigned]       builtin_type_name: 'unsigned'
[void]           builtin_type_name: 'void'

[tagged_struct_or_union] tagged_type_name: struct_or_union_specifier
[tagged_enum]            tagged_type_name: enum_specifier

// Structures, unions and enumerations.
[anonymous_struct]  struct_or_union_specifier: struct_or_union '{' member_declaration_list '}'
[struct_definition] struct_or_union_specifier: struct_or_union tag_name '{' member_declaration_list '}'
[struct_reference]  struct_or_union_specifier: struct_or_union tag_name

[struct] struct_or_union: 'struct'
[union]  struct_or_union: 'union'

[first_member_declaration] member_declaration_list: member_declaration
[next_member_declaration]  member_declaration_list: member_declaration_list member_declaration

[typed_member_declaration]   member_declaration: member_typed_declarator_list ';'
[untyped_member_declaration] member_declaration: member_untyped_declarator_list ';'

[untyped_member_after_qualifiers] member_untyped_declarator_list: qualifier_list member_var_declarator
[next_untyped_member]             member_untyped_declarator_list: member_untyped_declarator_list ',' member_var_declarator

[typed_member_after_type] member_typed_declarator_list: type_specifier member_declarator
[next_typed_member]       member_typed_declarator_list: member_typed_declarator_list ',' member_declarator

[member_declarator] member_declarator: declarator bit_width_opt
[member_padding]    member_declarator: bit_width

[member_var_declarator] member_var_declarator: var_declarator bit_width_opt
[member_var_padding]    member_var_declarator: bit_width

[no_bit_width]   bit_width_opt: (empty)
[some_bit_width] bit_width_opt: bit_width

[bit_width] bit_width: ':' constant_expression

[anonymous_enum]  enum_specifier: 'enum' '{' enumerator_list '}'
[enum_definition] enum_specifier: 'enum' tag_name '{' enumerator_list '}'
[enum_reference]  enum_specifier: 'enum' tag_name

[first_enumerator] enumerator_list: tag_name enum_value_opt
[next_enumerator]  enumerator_list: enumerator_list ',' tag_name enum_value_opt

[no_enum_value] enum_value_opt: (empty)
[enum_value]    enum_value_opt: '=' constant_expression

// Parameters, identifier lists, tags and type names.
[fixed_parameters]    parameter_type_list: parameter_list
[variadic_parameters] parameter_type_list: parameter_list ',' '...'

[first_parameter] parameter_list: parameter_declaration
[next_parameter]  parameter_list: parameter_list ',' parameter_declaration

[parameter_specifier_only]          parameter_declaration: declaration_specifier
[parameter_specifier_abstract]      parameter_declaration: declaration_specifier abstract_declarator
[parameter_specifier_named]         parameter_declaration: declaration_specifier var_declarator
[parameter_specifier_typedef_named] parameter_declaration: declaration_specifier param_typename_declarator
[parameter_storage_only]            parameter_declaration: storage_qualifier_list
[parameter_storage_abstract]        parameter_declaration: storage_qualifier_list abstract_declarator
[parameter_storage_named]           parameter_declaration: storage_qualifier_list var_declarator
[parameter_type_only]               parameter_declaration: type_specifier
[parameter_type_abstract]           parameter_declaration: type_specifier abstract_declarator
[parameter_type_named]              parameter_declaration: type_specifier var_declarator
[parameter_type_typedef_named]      parameter_declaration: type_specifier param_typename_declarator
[parameter_qualifiers_only]         parameter_declaration: qualifier_list
[parameter_qualifiers_abstract]     parameter_declaration: qualifier_list abstract_declarator
[parameter_qualifiers_named]        parameter_declaration: qualifier_list var_declarator

[first_old_style_name] identifier_list: IDENTIFIER
[next_old_style_name]  identifier_list: identifier_list ',' IDENTIFIER

[tag_identifier]   tag_name: IDENTIFIER
[tag_typedef_name] tag_name: TYPEDEF_NAME

[type_name_plain]               type_name: type_specifier
[type_name_abstract]            type_name: type_specifier abstract_declarator
[type_name_qualifiers]          type_name: qualifier_list
[type_name_qualifiers_abstract] type_name: qualifier_list abstract_declarator

// Initializers.
[no_initializer]   initializer_opt: (empty)
[some_initializer] initializer_opt: '=' initializer

[braced_initializer]                initializer: '{' initializer_list '}'
[braced_initializer_trailing_comma] initializer: '{' initializer_list ',' '}'
[expression_initializer]            initializer: assignment_expression

[first_initializer] initializer_list: initializer
[next_initializer]  initializer_list: initializer_list ',' initializer

// Statements.
[statement_labeled]    statement: labeled_statement
[statement_compound]   statement: compound_statement
[statement_expression] statement: expression_statement
[statement_selection]  statement: selection_statement
[statement_iteration]  statement: iteration_statement
[statement_jump]       statement: jump_statement

[label]         labeled_statement: tag_name ':' statement
[case_label]    labeled_statement: 'case' constant_expression ':' statement
[default_label] labeled_statement: 'default' ':' statement

[empty_compound]             compound_statement: block_start '{' '}'
[compound_with_declarations] compound_statement: block_start '{' declaration_list '}'
[compound_with_statements]   compound_statement: block_start '{' statement_list '}'
[compound_with_both]         compound_statement: block_start '{' declaration_list statement_list '}'

[first_declaration] declaration_list: declaration
[next_declaration]  declaration_list: declaration_list declaration

[first_statement] statement_list: statement
[next_statement]  statement_list: statement_list statement

[expression_statement] expression_statement: expression_opt ';'

[if_then]      selection_statement: 'if' '(' expression ')' statement
[if_then_else] selection_statement: 'if' '(' expression ')' statement 'else' statement
[switch]       selection_statement: 'switch' '(' expression ')' statement

[while]    iteration_statement: 'while' '(' expression ')' statement
[do_while] iteration_statement: 'do' statement 'while' '(' expression ')' ';'
[for]      iteration_statement: 'for' '(' expression_opt ';' expression_opt ';' expression_opt ')' statement

[goto]     jump_statement: 'goto' tag_name ';'
[continue] jump_statement: 'continue' ';'
[break]    jump_statement: 'break' ';'
[return]   jump_statement: 'return' expression_opt ';'

// Translation unit and function definitions.
[first_external_declaration] translation_unit: external_declaration
[next_external_declaration]  translation_unit: translation_unit external_declaration

[external_function]    external_declaration: function_definition
[external_declaration] external_declaration: declaration

[function_untyped]                             function_definition: var_declarator compound_statement
[function_with_specifier]                      function_definition: declaration_specifier var_declarator compound_statement
[function_with_type]                           function_definition: type_specifier var_declarator compound_statement
[function_with_storage]                        function_definition: storage_qualifier_list var_declarator compound_statement
[function_with_qualifiers]                     function_definition: qualifier_list var_declarator compound_statement
[kr_function_untyped]                          function_definition: kr_function_declarator compound_statement
[kr_function_with_specifier]                   function_definition: declaration_specifier kr_function_declarator compound_statement
[kr_function_with_type]                        function_definition: type_specifier kr_function_declarator compound_statement
[kr_function_with_storage]                     function_definition: storage_qualifier_list kr_function_declarator compound_statement
[kr_function_with_qualifiers]                  function_definition: qualifier_list kr_function_declarator compound_statement
[kr_function_untyped_and_declarations]         function_definition: kr_function_declarator declaration_list compound_statement
[kr_function_with_specifier_and_declarations]  function_definition: declaration_specifier kr_function_declarator declaration_list compound_statement
[kr_function_with_type_and_declarations]       function_definition: type_specifier kr_function_declarator declaration_list compound_statement
[kr_function_with_storage_and_declarations]    function_definition: storage_qualifier_list kr_function_declarator declaration_list compound_statement
[kr_function_with_qualifiers_and_declarations] function_definition: qualifier_list kr_function_declarator declaration_list compound_statement

// Declarators.
[declarator_var]      declarator: var_declarator
[declarator_typename] declarator: typename_declarator

[typename_declarator_paren] typename_declarator: paren_typename_declarator
[typename_declarator_param] typename_declarator: param_typename_declarator

[typedef_name_declarator]  param_typename_declarator: TYPEDEF_NAME
[typedef_name_with_suffix] param_typename_declarator: TYPEDEF_NAME declarator_suffix
[param_typename_plain]     param_typename_declarator: plain_typename_declarator

[plain_typename_postfix]           plain_typename_declarator: plain_postfix_typename_declarator
[plain_typename_pointer]           plain_typename_declarator: '*' param_typename_declarator
[plain_typename_qualified_pointer] plain_typename_declarator: '*' qualifier_list param_typename_declarator

[plain_postfix_parenthesised] plain_postfix_typename_declarator: '(' plain_typename_declarator ')'
[plain_postfix_with_suffix]   plain_postfix_typename_declarator: '(' plain_typename_declarator ')' declarator_suffix

[paren_typename_postfix]                     paren_typename_declarator: paren_postfix_typename_declarator
[paren_typename_pointer_to_simple]           paren_typename_declarator: '*' '(' simple_paren_typename_declarator ')'
[paren_typename_qualified_pointer_to_simple] paren_typename_declarator: '*' qualifier_list '(' simple_paren_typename_declarator ')'
[paren_typename_pointer]                     paren_typename_declarator: '*' paren_typename_declarator
[paren_typename_qualified_pointer]           paren_typename_declarator: '*' qualifier_list paren_typename_declarator

[paren_postfix_parenthesised]      paren_postfix_typename_declarator: '(' paren_typename_declarator ')'
[paren_postfix_simple_with_suffix] paren_postfix_typename_declarator: '(' simple_paren_typename_declarator declarator_suffix ')'
[paren_postfix_with_suffix]        paren_postfix_typename_declarator: '(' paren_typename_declarator ')' declarator_suffix

[simple_typedef_name]  simple_paren_typename_declarator: TYPEDEF_NAME
[simple_parenthesised] simple_paren_typename_declarator: '(' simple_paren_typename_declarator ')'

[var_declarator_unary] var_declarator: unary_var_declarator
[var_declarator_paren] var_declarator: paren_var_declarator

[unary_var_postfix]     unary_var_declarator: postfix_var_declarator
[var_pointer]           unary_var_declarator: '*' var_declarator
[var_qualified_pointer] unary_var_declarator: '*' qualifier_list var_declarator

[var_with_suffix]                       postfix_var_declarator: paren_var_declarator declarator_suffix
[postfix_var_parenthesised]             postfix_var_declarator: '(' unary_var_declarator ')'
[postfix_var_parenthesised_with_suffix] postfix_var_declarator: '(' unary_var_declarator ')' declarator_suffix

[declarator_identifier]   paren_var_declarator: IDENTIFIER
[paren_var_parenthesised] paren_var_declarator: '(' paren_var_declarator ')'

[kr_declarator_postfix]           kr_function_declarator: postfix_kr_function_declarator
[kr_declarator_pointer]           kr_function_declarator: '*' kr_function_declarator
[kr_declarator_qualified_pointer] kr_function_declarator: '*' qualifier_list kr_function_declarator

[kr_declarator_names]                     postfix_kr_function_declarator: paren_var_declarator '(' identifier_list ')'
[kr_declarator_parenthesised]             postfix_kr_function_declarator: '(' kr_function_declarator ')'
[kr_declarator_parenthesised_with_suffix] postfix_kr_function_declarator: '(' kr_function_declarator ')' declarator_suffix

// Abstract declarators and declarator suffixes.
[abstract_unary]   abstract_declarator: unary_abstract_declarator
[abstract_postfix] abstract_declarator: postfix_abstract_declarator
[abstract_suffix]  abstract_declarator: declarator_suffix

[suffix_array]            declarator_suffix: array_suffix
[suffix_empty_parameters] declarator_suffix: '(' ')'
[suffix_parameters]       declarator_suffix: '(' parameter_type_list ')'

[unsized_array]        array_suffix: '[' ']'
[sized_array]          array_suffix: '[' constant_expression ']'
[next_array_dimension] array_suffix: array_suffix '[' constant_expression ']'

[abstract_pointer]              unary_abstract_declarator: '*'
[abstract_qualified_pointer]    unary_abstract_declarator: '*' qualifier_list
[abstract_pointer_to]           unary_abstract_declarator: '*' abstract_declarator
[abstract_qualified_pointer_to] unary_abstract_declarator: '*' qualifier_list abstract_declarator

[abstract_parenthesised_unary]             postfix_abstract_declarator: '(' unary_abstract_declarator ')'
[abstract_parenthesised_postfix]           postfix_abstract_declarator: '(' postfix_abstract_declarator ')'
[abstract_parenthesised_suffix]            postfix_abstract_declarator: '(' declarator_suffix ')'
[abstract_parenthesised_unary_with_suffix] postfix_abstract_declarator: '(' unary_abstract_declarator ')' declarator_suffix

// Markers: empty productions that add no text. A block_start is reduced with the '{'
// of a compound statement as the lookahead and nowhere else, so the typedef-name
// classifier learns from it that a block scope begins.
[block_start] block_start: (empty)
