// The two kinds of file the windows offer and take, named once from the extensions
// the file commands use: table files and ciphertext files.
#pragma once

#include <QString>

#include "files/ciphertext.h"
#include "files/table_file.h"

namespace zolvar::ui {

// A table file's extension, as the settings windows show it beside Edit1.
inline const QString kTableSuffix = QString::fromLatin1(kTableExtension);
// What the file-open dialog of a settings window's "Загрузить" offers.
inline const QString kTableFilter = QLatin1Char('*') + kTableSuffix;

// A ciphertext file's extension.
inline const QString kCiphertextSuffix = QString::fromLatin1(kCiphertextExtension);
// What the file-open dialog of the encoder window's "Файл" offers.
inline const QString kCiphertextFilter = QStringLiteral("Dat (*") + kCiphertextSuffix + QLatin1Char(')');

}  // namespace zolvar::ui
