#include "ui/analysis_window.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "analysis/frequencies.h"
#include "analysis/language_model.h"
#include "core/messages.h"
#include "files/table_file.h"
#include "model/table_name.h"
#include "ui/frame.h"
#include "ui/guard.h"
#include "ui/long_work.h"
#include "ui/qt_text.h"
#include "ui/working_folder.h"

namespace zolvar::ui {

namespace {

// Where things lie in the window, as it was drawn.
constexpr QSize kClient(760, 600);
constexpr QRect kBarsGroup(8, 8, 744, 250);
constexpr QRect kBars(8, 18, 728, 200);
constexpr QRect kCoincidence(8, 222, 728, 20);
constexpr QRect kFoundGroup(8, 266, 744, 270);
constexpr QRect kMethod(8, 18, 728, 20);
constexpr QRect kFound(8, 40, 728, 20);
constexpr QRect kText(8, 64, 728, 196);
constexpr int kButtonTop = 548;

const QColor kSourceColour(95, 168, 255);
const QColor kResultColour(255, 160, 64);
const QColor kRussianColour(170, 170, 170);

// The characters the bars show: the most frequent in Russian, most frequent first.
const std::array<Symbol, FrequencyBars::kShown>& ShownSymbols() {
    static const auto shown = [] {
        std::array<Symbol, kAlphabetSize> all{};
        for (std::size_t i = 0; i < kAlphabetSize; ++i) all[i] = static_cast<Symbol>(i);
        const LanguageModel& russian = LanguageModel::Russian();
        std::stable_sort(all.begin(), all.end(),
                         [&russian](Symbol a, Symbol b) { return russian.Share(a) > russian.Share(b); });
        std::array<Symbol, FrequencyBars::kShown> first{};
        std::copy_n(all.begin(), first.size(), first.begin());
        return first;
    }();
    return shown;
}

QString CharacterName(Symbol s) {
    const char c = kBaseAlphabet[s];
    return c == ' ' ? QStringLiteral("пробел") : ToQt(std::string(1, c));
}

QString Percent(double share) { return QString::number(100 * share, 'f', 1) + QStringLiteral(" %"); }

QLabel* MakeLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    SetTextColour(label, Qt::white);
    return label;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect place) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(place);
    SetTextColour(group, Qt::white);
    return group;
}

}  // namespace

FrequencyBars::FrequencyBars(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Bars"));
    setAccessibleName(QStringLiteral("Частоты знаков"));
    setFocusPolicy(Qt::StrongFocus);
}

void FrequencyBars::Show(const std::array<double, kAlphabetSize>& source,
                         const std::array<double, kAlphabetSize>& result) {
    source_ = source;
    result_ = result;
    // Read out as a screen reader speaks it: each character with its three shares.
    const LanguageModel& russian = LanguageModel::Russian();
    QStringList said;
    for (const Symbol s : ShownSymbols())
        said << QStringLiteral("%1: исходный текст %2, результат %3, русский текст %4")
                    .arg(CharacterName(s), Percent(source_[s]), Percent(result_[s]), Percent(russian.Share(s)));
    setAccessibleDescription(said.join(QStringLiteral("; ")));
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    update();
}

void FrequencyBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const LanguageModel& russian = LanguageModel::Russian();
    const int labelHeight = fontMetrics().height() + 2;
    const int legendHeight = labelHeight;
    const int chartHeight = height() - labelHeight - legendHeight;
    const double pitch = static_cast<double>(width()) / kShown;
    double top = 0.01;
    for (const Symbol s : ShownSymbols()) top = std::max({top, source_[s], result_[s], russian.Share(s)});
    const int barWidth = std::max(1, static_cast<int>(pitch / 4));
    for (int i = 0; i < kShown; ++i) {
        const Symbol s = ShownSymbols()[static_cast<std::size_t>(i)];
        const int left = static_cast<int>(i * pitch);
        const double shares[] = {source_[s], result_[s], russian.Share(s)};
        const QColor colours[] = {kSourceColour, kResultColour, kRussianColour};
        for (int k = 0; k < 3; ++k) {
            const int h = static_cast<int>(std::lround(shares[k] / top * (chartHeight - 4)));
            p.fillRect(left + 1 + k * barWidth, legendHeight + chartHeight - h, barWidth, h, colours[k]);
        }
        p.setPen(Qt::white);
        const QString name = kBaseAlphabet[s] == ' ' ? QStringLiteral("пр") : CharacterName(s);
        p.drawText(QRect(left, height() - labelHeight, static_cast<int>(pitch), labelHeight), Qt::AlignCenter, name);
    }
    // The legend along the top.
    int x = 0;
    const std::pair<QColor, QString> legend[] = {{kSourceColour, QStringLiteral("исходный текст")},
                                                 {kResultColour, QStringLiteral("результат")},
                                                 {kRussianColour, QStringLiteral("русский текст")}};
    for (const auto& [colour, text] : legend) {
        p.fillRect(x, 3, 12, legendHeight - 6, colour);
        p.setPen(Qt::white);
        p.drawText(QRect(x + 16, 0, 200, legendHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += 24 + fontMetrics().horizontalAdvance(text);
    }
}

TAnaliz::TAnaliz(Workspace& ws, std::function<void(Method)> loaded, QWidget* parent)
    : QDialog(parent), ws_(ws), loaded_(std::move(loaded)) {
    setObjectName(QStringLiteral("Analiz"));
    setWindowTitle(QStringLiteral("Анализ"));
    MakeFixedWindow(this, kClient);

    auto* barsGroup = MakeGroup(this, "GroupBox1", QStringLiteral("Частоты знаков"), kBarsGroup);
    bars_ = new FrequencyBars(barsGroup);
    bars_->setGeometry(kBars);
    coincidence_ = MakeLabel(barsGroup, "Label1", kCoincidence);

    auto* foundGroup = MakeGroup(this, "GroupBox2", QStringLiteral("Взлом"), kFoundGroup);
    method_label_ = MakeLabel(foundGroup, "Label2", kMethod);
    found_ = MakeLabel(foundGroup, "Label3", kFound);
    text_ = new QPlainTextEdit(foundGroup);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setGeometry(kText);
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("Найденный текст"));
    UseWhitePaper(text_, Qt::black);

    break_ = MakeButton(this, "BitBtn1", QStringLiteral("Взломать"), {8, kButtonTop, 121, 37}, QColor(),
                        QStyle::SP_MediaPlay);
    load_ = MakeButton(this, "BitBtn2", QStringLiteral("Загрузить таблицу"), {136, kButtonTop, 161, 37}, QColor(),
                       QStyle::SP_DialogOpenButton);
    auto* leave = MakeButton(this, "BitBtn3", QStringLiteral("Выйти"), {kClient.width() - 89, kButtonTop, 81, 37},
                             QColor(), QStyle::SP_DialogCloseButton);
    load_->setEnabled(false);
    connect(break_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Break(); }); });
    connect(load_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { LoadFoundTable(); }); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

void TAnaliz::ShowFor(const std::string& source, const std::string& result, const MethodInfo* method) {
    source_ = source;
    method_ = method;
    recovery_.reset();
    bars_->Show(AlphabetShares(source), AlphabetShares(result));
    // A pane of fewer than two characters has no index: a dash says so.
    const auto index = [](const std::string& text) {
        const Frequencies f = CountCharacters(text);
        return f.total < 2 ? QStringLiteral("—") : QString::number(IndexOfCoincidence(f), 'f', 4);
    };
    coincidence_->setText(
        QStringLiteral("Индекс совпадений: исходный текст %1, результат %2, русский текст %3")
            .arg(index(source), index(result), QString::number(LanguageModel::Russian().IndexOfCoincidence(), 'f', 4)));
    coincidence_->setAccessibleName(coincidence_->text());
    method_label_->setText(method ? QStringLiteral("Метод: %1").arg(ToQt(method->entry))
                                  : QStringLiteral("Метод не выбран"));
    found_->clear();
    text_->clear();
    load_->setEnabled(false);
    if (isMinimized()) showNormal();
    exec();
}

void TAnaliz::Break() {
    if (!method_) throw messages::NoMethod();
    if (source_.empty()) throw messages::NothingToBreak();
    const Method method = method_->method;
    std::optional<Recovery> found;
    try {
        RunLong(this, QStringLiteral("Взлом…"), [&](const Progress& progress) {
            found = Crack(method, source_,
                          {.seconds = method == Method::Knsh ? 10.0 : 2.0, .seed = 1, .progress = progress});
        });
    } catch (const Cancelled&) {
        found_->setText(QStringLiteral("Взлом отменён"));
        return;
    }
    recovery_ = std::move(found);
    QString said = QStringLiteral("Уверенность %1 %").arg(std::lround(100 * recovery_->sureness));
    if (method == Method::Shvg && !recovery_->tableLines.empty()) {
        const std::string& key = recovery_->tableLines.front();
        const std::string date = KeyAsDate(key);
        said = QStringLiteral("Ключ %1%2, ").arg(ToQt(key), date.empty() ? QString() : " (" + ToQt(date) + ")") +
               said.toLower();
    }
    found_->setText(said);
    found_->setAccessibleName(said);
    text_->setPlainText(ToQt(recovery_->text));
    load_->setEnabled(method_->HasTable());
}

void TAnaliz::LoadFoundTable() {
    if (!recovery_ || !method_ || !method_->HasTable()) return;
    const Method method = method_->method;
    const std::vector<std::string> lines = recovery_->tableLines;
    std::string name;
    RunLong(this, QStringLiteral("Запись таблицы…"), [&](const Progress&) {
        name = ClaimTableFile(WorkingFolder(), method, lines, NewTableName(method_->code)).name;
    });
    AdoptTable(ws_, method, name, lines);
    loaded_(method);
    found_->setText(found_->text() + QStringLiteral("; таблица %1 загружена").arg(ToQt(name)));
    found_->setAccessibleName(found_->text());
}

}  // namespace zolvar::ui
