#include "ui/slogan.h"

namespace zolvar::ui {

std::vector<SloganRow> SloganRows(int c) {
    std::vector<SloganRow> rows = {
        {200, 55, QStringLiteral("   Помни!")},
        {210, 55, QStringLiteral("   Шпионы могут быть везде!")},
        {220, 58, QStringLiteral("   Храни свои файлы и свои сообщения")},
        {230, 58, QStringLiteral("   в зашифрованном виде!")},
        {240, 55, QString()},
    };
    if (c > kSecondBlockAfter) {
        const std::vector<SloganRow> second = {
            {260, 55, QStringLiteral("   Вы сможете шифровать свои тексты ")},
            {270, 54, QStringLiteral("   с помощью секретных шифров:")},
            {280, 55, QStringLiteral("   Штакетник")},
            {290, 55, QStringLiteral("   Триплет")},
            {300, 55, QStringLiteral("   Греческий квадрат")},
            {310, 55, QStringLiteral("   Шифр сдвига")},
            {320, 55, QStringLiteral("   Шифр Виженера")},
            {330, 55, QStringLiteral("   Книжный шифр")},
            {340, 55, QString()},
        };
        rows.insert(rows.end(), second.begin(), second.end());
    }
    return rows;
}

}  // namespace zolvar::ui
