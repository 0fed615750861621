#include "ui/seams.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/text.h"
#include "ui/frame.h"
#include "ui/working_folder.h"

namespace zolvar::ui {
namespace {
std::vector<MessageBox::Shown>* shownRecord = nullptr;
std::deque<bool>* repliesScript = nullptr;
std::deque<QString>* dialogScript = nullptr;
QStringList* filtersRecord = nullptr;
QStringList* openedRecord = nullptr;
QString openerProgram;

// A file's size as Russian says it: bytes with the plural form their count takes
// (1 байт, 2 байта, 5 байт, 64 байта), which the toolkit's own "байты" misses; the
// larger units as the toolkit writes them.
QString SizeInRussian(const QLocale& russian, qint64 size) {
    if (size < 1024) {
        const bool few = RussianCountOf(static_cast<std::uint64_t>(size)) == RussianCount::Few;
        return QString::number(size) + (few ? QStringLiteral(" байта") : QStringLiteral(" байт"));
    }
    // The toolkit writes these in Latin ("MiB"); three figures, as it does.
    static const char16_t* const kUnits[] = {u"КБ", u"МБ", u"ГБ", u"ТБ"};
    double value = static_cast<double>(size) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
    return russian.toString(value, 'f', decimals) + u' ' + QString::fromUtf16(kUnits[unit]);
}

// The file list's sizes and dates as Russian writes them. The toolkit writes them
// in the system's language, which the rest of the dialog does not speak.
class RussianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        switch (index.column()) {
            case 1:
                if (files->isDir(source)) break;
                return SizeInRussian(russian, files->size(source));
            case 3: return russian.toString(files->lastModified(source), QLocale::ShortFormat);
            default: break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void MessageBox::Show(QWidget* parent, const QString& text) {
    if (shownRecord) return shownRecord->push_back({false, text});
    Make(parent, false, text)->exec();
}

void MessageBox::ShowError(QWidget* parent, const QString& text) {
    if (shownRecord) return shownRecord->push_back({true, text});
    Make(parent, true, text)->exec();
}

std::unique_ptr<QMessageBox> MessageBox::Make(QWidget* parent, bool error, const QString& text) {
    auto box = std::make_unique<QMessageBox>(error ? QMessageBox::Critical : QMessageBox::NoIcon, AppTitle(), text,
                                             QMessageBox::Ok, parent);
    // The box sizes itself to its text; a short text would cut the caption. Title
    // bars draw it bold and larger than the windows' own text, beside a close box.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    const QFontMetrics title(titleFont);
    const int width = title.horizontalAdvance(AppTitle()) + 3 * title.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

bool MessageBox::Ask(QWidget* parent, const QString& text) {
    if (shownRecord) {
        shownRecord->push_back({false, text});
        if (!repliesScript || repliesScript->empty()) return false;
        const bool yes = repliesScript->front();
        repliesScript->pop_front();
        return yes;
    }
    const std::unique_ptr<QMessageBox> box = Make(parent, false, text);
    box->setIcon(QMessageBox::Question);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton* yes = box->addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    box->exec();
    return box->clickedButton() == yes;
}

void MessageBox::Record(std::vector<Shown>* shown, std::deque<bool>* replies) {
    shownRecord = shown;
    repliesScript = replies;
}

std::optional<QString> FileDialog::GetOpenFileName(QWidget* parent, const QString& filter) {
    QString path;
    if (dialogScript) {
        if (filtersRecord) filtersRecord->append(filter);
        if (!dialogScript->empty()) {
            path = dialogScript->front();
            dialogScript->pop_front();
        }
    } else {
        const std::unique_ptr<QFileDialog> dialog = MakeOpen(parent, filter);
        if (dialog->exec() == QDialog::Accepted) path = dialog->selectedFiles().value(0);
    }
    if (path.isEmpty()) return std::nullopt;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    FollowFolderOf(absolute);
    return absolute;
}

std::unique_ptr<QFileDialog> FileDialog::MakeOpen(QWidget* parent, const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, QString(), QDir::currentPath(), filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setProxyModel(new RussianFileDetails(dialog.get()));
    // The detail view's columns as wide as what they show ("Размер", "Дата
    // изменения" and the dates under them), the name taking the room left.
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The places on the left as wide as their names in Russian («Компьютер»).
    if (auto* places = dialog->findChild<QAbstractItemView*>(QStringLiteral("sidebar"))) {
        int widest = 0;
        for (int row = 0; row < places->model()->rowCount(); ++row)
            widest = std::max(
                widest, places->fontMetrics().horizontalAdvance(places->model()->index(row, 0).data().toString()));
        // The frame, the item's own margins and room for a scroll bar.
        const int margins = 2 * places->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 16 +
                            places->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        places->setMinimumWidth(widest + places->iconSize().width() + margins);
    }
    return dialog;
}

void FileDialog::Script(std::deque<QString>* answers, QStringList* filtersAsked) {
    dialogScript = answers;
    filtersRecord = filtersAsked;
}

void Desktop::Open(const QString& address, const std::function<void()>& otherwise) {
    if (openedRecord) return openedRecord->append(address);
    const QUrl url = QUrl::fromUserInput(address, QDir::currentPath(), QUrl::AssumeLocalFile);
    // Run, not started detached, to hear whether anything opened the address:
    // xdg-open fails when the machine has no browser. It may also run as long as the
    // browser it started, so nothing waits for it.
    auto* opener = new QProcess(qApp);
    opener->setProgram(openerProgram.isEmpty() ? QStringLiteral("xdg-open") : openerProgram);
    opener->setArguments({url.toString()});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, otherwise](int code, QProcess::ExitStatus how) {
        opener->deleteLater();
        if ((how != QProcess::NormalExit || code != 0) && otherwise) otherwise();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, otherwise](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        opener->deleteLater();
        if (otherwise) otherwise();
    });
    // Quitting leaves a browser it started alone: the opener is let go, not killed.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, opener, [opener] { opener->setParent(nullptr); });
    opener->start();
}

void Desktop::UseOpener(const QString& program) { openerProgram = program; }

void Desktop::Record(QStringList* opened) { openedRecord = opened; }

}  // namespace zolvar::ui
