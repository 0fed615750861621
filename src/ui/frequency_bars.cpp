#include "ui/frequency_bars.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/language_model.h"
#include "ui/qt_text.h"
#include "ui/russian_numbers.h"

namespace zolvar::ui {

namespace {

const QColor kSourceColour(95, 168, 255);
const QColor kResultColour(255, 160, 64);
const QColor kRussianColour(170, 170, 170);
const QColor kScaleColour(70, 70, 70);

constexpr int kOthers = FrequencyBars::kShown - 1;

// The symbols each slot sums: space and the Russian letters, most frequent in
// Russian first, one each; the last slot every other symbol (Latin letters,
// digits, signs, №), so the bars never show a Latin letter that looks Cyrillic.
const std::array<std::vector<Symbol>, FrequencyBars::kShown>& SlotSymbols() {
    static const auto symbols = [] {
        std::array<std::vector<Symbol>, FrequencyBars::kShown> s;
        std::vector<Symbol> own;
        for (std::size_t i = 0; i < kAlphabetSize; ++i) {
            const auto symbol = static_cast<Symbol>(i);
            const unsigned char c = static_cast<unsigned char>(kBaseAlphabet[i]);
            if (c == ' ' || c >= 0xE0 || c == 0xB8)
                own.push_back(symbol);
            else
                s[kOthers].push_back(symbol);
        }
        const LanguageModel& russian = LanguageModel::Russian();
        std::stable_sort(own.begin(), own.end(),
                         [&russian](Symbol a, Symbol b) { return russian.Share(a) > russian.Share(b); });
        for (std::size_t i = 0; i < own.size(); ++i) s[i] = {own[i]};
        return s;
    }();
    return symbols;
}

double ShareOf(const std::vector<Symbol>& symbols, const auto& share) {
    double sum = 0;
    for (const Symbol s : symbols) sum += share(s);
    return sum;
}

}  // namespace

FrequencyBars::FrequencyBars(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Bars"));
    setAccessibleName(QStringLiteral("Частоты знаков, столбцы"));
    setAccessibleDescription(QStringLiteral("Те же числа по одному знаку в строке — в таблице «Частоты по знакам»"));
    // The table beside the bars is what the keyboard and a screen reader walk.
    setFocusPolicy(Qt::NoFocus);
    Show({}, {});
}

QString FrequencyBars::Name(int i) {
    if (i == kOthers) return QStringLiteral("прочие: латиница, цифры, знаки");
    const char c = kBaseAlphabet[SlotSymbols()[static_cast<std::size_t>(i)].front()];
    return c == ' ' ? QStringLiteral("пробел") : ToQt(std::string(1, c));
}

QString FrequencyBars::Label(int i) {
    if (i == kOthers) return QStringLiteral("др.");
    const char c = kBaseAlphabet[SlotSymbols()[static_cast<std::size_t>(i)].front()];
    return c == ' ' ? QStringLiteral("\u2423") : ToQt(std::string(1, c));
}

void FrequencyBars::Show(const std::array<double, kAlphabetSize>& source,
                         const std::array<double, kAlphabetSize>& result) {
    const LanguageModel& russian = LanguageModel::Russian();
    for (int i = 0; i < kShown; ++i) {
        const auto& symbols = SlotSymbols()[static_cast<std::size_t>(i)];
        figures_[static_cast<std::size_t>(i)] = {ShareOf(symbols, [&](Symbol s) { return source[s]; }),
                                                 ShareOf(symbols, [&](Symbol s) { return result[s]; }),
                                                 ShareOf(symbols, [&](Symbol s) { return russian.Share(s); })};
    }
    update();
}

QString FrequencyBars::Said(int i) const {
    const Figures& f = FiguresOf(i);
    return QStringLiteral("%1: исходный текст %2, результат %3, русский текст %4")
        .arg(Name(i), RussianPercent(f.source, 1), RussianPercent(f.result, 1), RussianPercent(f.russian, 1));
}

std::pair<double, double> FrequencyBars::Scale() const {
    double top = 0.01;
    for (const Figures& f : figures_) top = std::max({top, f.source, f.result, f.russian});
    // A step of 1, 2, 5, 10, 20 or 25 per cent, so the scale has at most five lines.
    double step = 0.01;
    for (const double s : {0.01, 0.02, 0.05, 0.10, 0.20, 0.25}) {
        step = s;
        if (top / s <= 5) break;
    }
    return {std::ceil(top / step - 1e-9) * step, step};
}

FrequencyBars::Frame FrequencyBars::Layout() const {
    const int labelHeight = fontMetrics().height() + 2;
    const int chartLeft = fontMetrics().horizontalAdvance(QStringLiteral("100\u00A0%")) + 8;
    // The legend takes the top row; half a row more keeps the top line's figure inside.
    const int chartTop = labelHeight + labelHeight / 2;
    const int chartHeight = std::max(1, height() - chartTop - labelHeight - 2);
    return {chartLeft, chartTop, chartHeight, labelHeight, static_cast<double>(width() - chartLeft) / kShown};
}

QRect FrequencyBars::SlotRect(int i) const {
    const Frame f = Layout();
    const int left = f.chartLeft + static_cast<int>(std::lround(i * f.pitch));
    const int right = f.chartLeft + static_cast<int>(std::lround((i + 1) * f.pitch));
    return QRect(left, f.chartTop, right - left, f.chartHeight);
}

int FrequencyBars::BarWidth() const { return std::max(1, static_cast<int>(Layout().pitch * 0.8 / 3)); }

QRect FrequencyBars::GroupRect(int i) const {
    const QRect slot = SlotRect(i);
    const int group = 3 * BarWidth();
    return QRect(slot.left() + (slot.width() - group) / 2, slot.top(), group, slot.height());
}

QRect FrequencyBars::LabelRect(int i) const {
    const QRect slot = SlotRect(i);
    return QRect(slot.left(), height() - Layout().labelHeight, slot.width(), Layout().labelHeight);
}

QPoint FrequencyBars::SlotCentre(int i) const { return SlotRect(i).center(); }

QString FrequencyBars::ToolTipAt(QPoint at) const {
    for (int i = 0; i < kShown; ++i) {
        const QRect slot = SlotRect(i);
        if (at.x() >= slot.left() && at.x() <= slot.right() && at.y() >= slot.top()) return Said(i);
    }
    return QString();
}

bool FrequencyBars::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = ToolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(e);
}

void FrequencyBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const Frame f = Layout();
    const auto [top, step] = Scale();
    const auto yOf = [&](double share) {
        return f.chartTop + f.chartHeight - static_cast<int>(std::lround(share / top * f.chartHeight));
    };
    // The scale: a line and its figure every step, the base line at 0 %.
    for (int k = 0; k * step <= top + 1e-9; ++k) {
        const int y = yOf(k * step);
        p.setPen(kScaleColour);
        p.drawLine(f.chartLeft, y, width() - 1, y);
        p.setPen(Qt::white);
        p.drawText(QRect(0, y - f.labelHeight / 2, f.chartLeft - 4, f.labelHeight), Qt::AlignRight | Qt::AlignVCenter,
                   RussianPercent(k * step, 0));
    }
    const int bar = BarWidth();
    const QColor colours[] = {kSourceColour, kResultColour, kRussianColour};
    for (int i = 0; i < kShown; ++i) {
        const Figures& figures = FiguresOf(i);
        const double shares[] = {figures.source, figures.result, figures.russian};
        const QRect group = GroupRect(i);
        for (int k = 0; k < 3; ++k) {
            const int y = yOf(shares[k]);
            p.fillRect(group.left() + k * bar, y, bar, f.chartTop + f.chartHeight - y, colours[k]);
        }
        p.setPen(Qt::white);
        const QRect label = LabelRect(i);
        if (Label(i) == QStringLiteral("\u2423")) {
            // The open box drawn, not written: the application font has no glyph for it.
            const int w = std::min(label.width() - 4, fontMetrics().horizontalAdvance(QLatin1Char('n')));
            const int x = label.center().x() - w / 2, base = label.center().y() + fontMetrics().ascent() / 4;
            const int rise = std::max(2, fontMetrics().ascent() / 3);
            p.drawPolyline(
                QPolygon({QPoint(x, base - rise), QPoint(x, base), QPoint(x + w, base), QPoint(x + w, base - rise)}));
        } else {
            p.drawText(label, Qt::AlignCenter, Label(i));
        }
    }
    // The legend along the top.
    int x = f.chartLeft;
    const std::pair<QColor, QString> legend[] = {{kSourceColour, QStringLiteral("исходный текст")},
                                                 {kResultColour, QStringLiteral("результат")},
                                                 {kRussianColour, QStringLiteral("русский текст")}};
    for (const auto& [colour, text] : legend) {
        p.fillRect(x, 3, 12, f.labelHeight - 6, colour);
        p.setPen(Qt::white);
        p.drawText(QRect(x + 16, 0, 200, f.labelHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += 32 + fontMetrics().horizontalAdvance(text);
    }
}

}  // namespace zolvar::ui
