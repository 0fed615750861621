// The boundary between the core's code page 1251 text and the windows' Unicode,
// through the one codec.
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

#include "core/losses.h"

namespace zolvar::ui {

QString ToQt(std::string_view cp1251);
std::string FromQt(const QString& text);
// A pane's text that is to go through a cipher: a character code page 1251 lacks
// becomes its plain form where it has one, else '?', and is counted in lost with
// its line (lines counted from 1, at '\n'). asItStands: the text is to come back as
// it stands (the picket fence, deciphering), so a plain form is counted too.
std::string FromQtText(const QString& text, Losses& lost, bool asItStands);

// Whether code page 1251 has a form for every character of text: nothing in it
// would become '?'.
bool HoldsInCp1251(const QString& text);

// Refuses what code page 1251 cannot hold, typed or pasted, as any other invalid
// input is refused: a cell or the method list never keeps a character that would
// silently become '?'.
class Cp1251Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace zolvar::ui
