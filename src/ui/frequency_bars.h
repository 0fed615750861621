// The bars of «Анализ»: how often space, each Russian letter and every other
// character taken together stand in the source and result panes, beside their
// share in Russian, on a scale in per cent, with the figures in each bar's tooltip.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "core/base_alphabet.h"

namespace zolvar::ui {

class FrequencyBars : public QWidget {
    Q_OBJECT
public:
    // Space, the 33 Russian letters, then one slot for all other characters.
    static constexpr int kShown = 35;
    struct Figures {
        double source = 0, result = 0, russian = 0;
    };

    explicit FrequencyBars(QWidget* parent = nullptr);
    void Show(const std::array<double, kAlphabetSize>& source, const std::array<double, kAlphabetSize>& result);

    // What slot i stands for, as a screen reader says it («пробел», «о», «прочие: …»).
    static QString Name(int i);
    // What its label under the bars shows.
    static QString Label(int i);
    const Figures& FiguresOf(int i) const { return figures_[static_cast<std::size_t>(i)]; }
    // One line of the figures of slot i, as its tooltip gives them.
    QString Said(int i) const;

    // Where slot i's three bars stand (the whole height they may reach) and its
    // label; a point in the middle of its bars; the tooltip at a point (empty
    // where there is no slot).
    QRect GroupRect(int i) const;
    QRect LabelRect(int i) const;
    QPoint SlotCentre(int i) const;
    QString ToolTipAt(QPoint at) const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Frame {
        int chartLeft, chartTop, chartHeight, labelHeight;
        double pitch;
    };
    Frame Layout() const;
    QRect SlotRect(int i) const;
    int BarWidth() const;
    // The top of the scale, as a share, and the step between its lines.
    std::pair<double, double> Scale() const;

    std::array<Figures, kShown> figures_{};
};

}  // namespace zolvar::ui
