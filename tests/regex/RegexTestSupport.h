// Helpers of the pattern-engine tests: token lists, tree dumps and compile errors as text.
#pragma once

#include "M_MRegExp.h"
#include "RECodes.h"
#include "RELex.h"
#include "REParser.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace regextest {

// A pattern object holding Pattern with the options, ready for the lexer or parser.
std::unique_ptr<TMRegExp> MakeRegExp(const QString& Pattern, TREOptions Options = {}, bool Real = true);
// The tokens of Pattern, one word each ("Char:61", "Bound:2,3", "End").
QString Tokens(const QString& Pattern, TREOptions Options = {}, bool Real = true);
// The parsed tree of Pattern as text; RegExp receives the object when given.
QString Tree(const QString& Pattern, TREOptions Options = {}, bool Real = true);
// The compile error message of Pattern, empty when it compiles.
QString CompileError(const QString& Pattern, TREOptions Options = {}, bool Real = true);
// The tree below Code as text.
QString Dump(TRECode* Code);

} // namespace regextest
