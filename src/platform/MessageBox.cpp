/*
 * Shows a modal QMessageBox with French buttons and returns the clicked button as a vb result;
 * MsgBoxOwner chooses the window it stands over. Boite centres itself once shown. While the seam
 * is enabled, MsgBox shows nothing: it records each call in one shared SeamState and returns
 * scripted answers, or else the style's last button.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "platform/AppFolder.h"
#include "platform/Modal.h"

namespace platform {
namespace {
// Shared by MsgBox and every MessageSeam function: answers are taken from the front, while calls
// accumulate until Clear or Disable.
struct SeamState {
    bool enabled = false;
    QList<int> answers;
    QList<MessageSeam::Call> calls;
};
SeamState& Seam() {
    static SeamState s;
    return s;
}

// Centred over its owner, or over the screen, once its size is known.
class Boite : public QMessageBox {
public:
    explicit Boite(QWidget* owner) : QMessageBox(owner), owner_(owner) {}

protected:
    // Runs after the base showEvent so frameGeometry already holds the laid-out size; a destroyed
    // owner reads null through QPointer, so the primary screen is used instead.
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        QRect over;
        if (owner_)
            over = owner_->frameGeometry();
        else if (QScreen* s = QGuiApplication::primaryScreen())
            over = s->availableGeometry();
        // With no screen, or an owner with no size, Qt's own placement stands.
        if (over.isEmpty()) return;
        QRect r = frameGeometry();
        r.moveCenter(over.center());
        move(r.topLeft());
    }

private:
    QPointer<QWidget> owner_;
};

int LastButton(int style) {
    // The low three bits pick the button set: vbYesNoCancel|vbQuestion is 35, 35 & 7 is 3, giving
    // vbCancel; unlisted values such as 2 fall to OK.
    switch (style & 7) {
        case vbOKCancel:
        case vbYesNoCancel:
            return vbCancel;
        case vbYesNo:
            return vbNo;
        default:
            return vbOK;
    }
}
}  // namespace

QWidget* MsgBoxOwner(QWidget* parent) {
    // Tried in order, parent's top-level window, active modal widget, main window; nullptr makes
    // Boite centre on the screen.
    if (EnVue(parent)) return parent->window();
    QWidget* modal = QApplication::activeModalWidget();
    if (EnVue(modal)) return modal;
    if (EnVue(MainWindow())) return MainWindow();
    return nullptr;
}

int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent) {
    const QString caption = title.isEmpty() ? AppTitle() : title;
    SeamState& s = Seam();
    if (s.enabled) {
        s.calls.append({prompt, style, caption});
        // With no scripted answer left, vbYesNo yields vbNo.
        return s.answers.isEmpty() ? LastButton(style) : s.answers.takeFirst();
    }
    QWidget* owner = MsgBoxOwner(parent);
    // Declared before box, so it is destroyed after the box is gone.
    const RetourClavier retour(owner);
    Boite box(owner);
    box.setWindowTitle(caption);
    QString shown = prompt;
    // CRLF first, then lone CR, so "a\r\nb" gives one line break rather than two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // A message may quote a name or a path from the collection: as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    // Bits 0x70 hold the icon: 16, 32, 48 or 64.
    switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
    }
    QList<QPair<QAbstractButton*, int>> map;
    auto add = [&](const char* text, QMessageBox::ButtonRole role, int result) {
        QPushButton* b = box.addButton(QString::fromUtf8(text), role);
        map.append({b, result});
        return b;
    };
    switch (style & 7) {
        case vbOKCancel:
            box.setDefaultButton(add("OK", QMessageBox::AcceptRole, vbOK));
            box.setEscapeButton(add("Annuler", QMessageBox::RejectRole, vbCancel));
            break;
        case vbYesNoCancel:
            box.setDefaultButton(add("Oui", QMessageBox::YesRole, vbYes));
            add("Non", QMessageBox::NoRole, vbNo);
            box.setEscapeButton(add("Annuler", QMessageBox::RejectRole, vbCancel));
            break;
        case vbYesNo:
            box.setDefaultButton(add("Oui", QMessageBox::YesRole, vbYes));
            box.setEscapeButton(add("Non", QMessageBox::NoRole, vbNo));
            break;
        default:
            box.setDefaultButton(add("OK", QMessageBox::AcceptRole, vbOK));
    }
    box.exec();
    // A close that matches no mapped button returns the last button, as the seam does.
    for (const auto& [b, r] : map)
        if (box.clickedButton() == b) return r;
    return LastButton(style);
}

namespace MessageSeam {
void Enable() {
    Seam().enabled = true;
}
void Disable() {
    // Clears answers and recorded calls as well as the flag.
    Seam() = SeamState{};
}
bool Enabled() {
    return Seam().enabled;
}
void Answer(const QList<int>& answers) {
    Seam().answers = answers;
}
QList<Call> Calls() {
    return Seam().calls;
}
void Clear() {
    // The flag stays as it is, so the seam remains enabled.
    Seam().calls.clear();
    Seam().answers.clear();
}
}  // namespace MessageSeam

}  // namespace platform
