/*
 * Keeps one process-wide Printer around a QPrinter, built on the first Current() call and freed by
 * a post routine before the application object goes. DrawText, Rectangle and PaintPicture each
 * record a call for the seam, then open the document through Painter() on first use and draw
 * clipped to the printable area. For PDF output the device writes to the name a Remplacement
 * gives, and EndDoc commits it with Valider. KillDoc abandons the document instead. In both cases
 * the device gets its own file name back. PrinterSeam swaps in a PDF printer and records calls,
 * and it can script the printer dialog's answers apart from that.
 */
#include "platform/Printer.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <cmath>

#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/Remplacement.h"

namespace platform {

namespace {
// enabled gates only call recording; dialogScripted gates the dialog on its own, so a test can
// script answers with the system printer still in place. answers are taken from the front.
struct SeamState {
    bool enabled = false;
    QList<PrinterSeam::Call> calls;
    bool dialogScripted = false;
    QList<bool> answers;
    int dialogCalls = 0;
};
SeamState& Seam() {
    static SeamState s;
    return s;
}

// The sole Printer: Current fills it when empty, UsePdf replaces it, and Disable empties it so the
// next Current builds a system printer again.
std::unique_ptr<Printer>& Slot() {
    static std::unique_ptr<Printer> p;
    return p;
}

std::unique_ptr<QPrinter> SystemPrinter() {
    // The default printer when the system has one; without any, Qt falls
    // back to a PDF printer with no file, which the dialog lets the user name.
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// The call is recorded before any drawing, so a call that later throws or draws nothing still
// shows in the list.
void Record(PrinterSeam::Call c) {
    if (Seam().enabled) Seam().calls.push_back(std::move(c));
}

// CRLF goes first: "a\r\nb\rc" becomes "a\nb\nc"; with the lone CR first, each CRLF would give two
// breaks.
QString LineEnds(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}
}  // namespace

struct PrinterAccess {
    static std::unique_ptr<Printer> Make(std::unique_ptr<QPrinter> d) {
        return std::unique_ptr<Printer>(new Printer(std::move(d)));
    }
};

Printer& Printer::Current() {
    auto& slot = Slot();
    // Runs once per process, so the post routine is added once even when the slot is emptied and
    // refilled.
    static const bool once = [] {
        // The printer goes before the application object does.
        qAddPostRoutine([] { Slot().reset(); });
        return true;
    }();
    (void)once;
    if (!slot) slot = PrinterAccess::Make(SystemPrinter());
    return *slot;
}

Printer::Printer(std::unique_ptr<QPrinter> device) : device_(std::move(device)) {
    // A printer's own face is a plain narrow sans-serif; the screen's wide
    // face is used only when none is installed.
    for (const char* face : {"Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "Helvetica",
                             "DejaVu Sans Condensed"}) {
        const QString name = QString::fromLatin1(face);
        // QFont resolves a missing family to another one; only a resolved family starting with the
        // asked name, in any case, is taken.
        if (QFontInfo(QFont(name)).family().startsWith(name, Qt::CaseInsensitive)) {
            FontName = name;
            return;
        }
    }
    FontName = SkinFont(9).family();
}

Printer::~Printer() {
    KillDoc();
}

double Printer::ScaleWidth() const {
    return device_->width();
}

double Printer::ScaleHeight() const {
    return device_->height();
}

// True only between a successful begin in Painter and EndDoc or KillDoc.
bool Printer::Printing() const {
    return painter_ && painter_->isActive();
}

// Opens the document lazily on the first drawing call and reuses it after that. It throws
// PrinterError for a PDF device with no file name, an invalid printer, a Remplacement that does
// not open, or a begin that fails.
QPainter& Printer::Painter() {
    if (Printing()) return *painter_;
    QPrinter& d = *device_;
    if (d.outputFormat() == QPrinter::PdfFormat) {
        // Kept so the device's file name can be put back on failure, EndDoc or KillDoc.
        target_ = d.outputFileName();
        if (target_.isEmpty())
            throw PrinterError(
                "Aucune imprimante n'est disponible. Choisissez une imprimante ou un fichier PDF "
                "avec le bouton Configurer.");
        // A name of its own, made new: never a name something else holds.
        partial_ = std::make_unique<Remplacement>(target_);
        if (!partial_->Ouvrir()) {
            partial_.reset();
            throw PrinterError(QStringLiteral("Le fichier « %1 » ne peut pas être écrit.")
                                   .arg(target_)
                                   .toStdString());
        }
        d.setOutputFileName(partial_->Temporaire());
    } else if (!d.isValid()) {
        throw PrinterError(QStringLiteral("L'imprimante « %1 » n'est pas disponible.")
                               .arg(d.printerName())
                               .toStdString());
    }
    painter_ = std::make_unique<QPainter>();
    // On failure the device's file name and partial_ are restored before throwing, so the device
    // is as it was before the call.
    if (!painter_->begin(&d)) {
        painter_.reset();
        QString why;
        if (partial_) {
            d.setOutputFileName(target_);
            partial_.reset();
            why = QStringLiteral("Le fichier « %1 » ne peut pas être écrit.").arg(target_);
        } else {
            why = QStringLiteral("L'imprimante « %1 » a refusé l'impression.").arg(d.printerName());
        }
        throw PrinterError(why.toStdString());
    }
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    return *painter_;
}

void Printer::DrawText(const QString& text, const RECT& box, int flags) {
    PrinterSeam::Call c;
    c.kind = PrinterSeam::Call::Text;
    c.box = box;
    c.text = text;
    c.flags = flags;
    c.colour = ForeColor;
    c.bold = FontBold;
    c.size = FontSize;
    c.italic = FontItalic;
    c.underline = FontUnderline;
    c.face = FontName;
    Record(c);

    QPainter& p = Painter();
    const QRectF r(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
    // The document is already open by here: an empty or inverted box still starts printing.
    if (r.width() <= 0 || r.height() <= 0) return;
    QFont f(FontName);
    // A FontSize of zero or below prints at 9 points.
    f.setPointSizeF(FontSize > 0 ? FontSize : 9);
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setUnderline(FontUnderline);

    // DT_SINGLELINE overrides DT_WORDBREAK, and its line breaks become spaces.
    const bool single = flags & DT_SINGLELINE;
    QTextOption option;
    option.setWrapMode((flags & DT_WORDBREAK) && !single ? QTextOption::WordWrap
                                                         : QTextOption::NoWrap);
    option.setAlignment((flags & DT_CENTER)  ? Qt::AlignHCenter
                        : (flags & DT_RIGHT) ? Qt::AlignRight
                                             : Qt::AlignLeft);
    QString s = LineEnds(text);
    if (single) s.replace(u'\n', u' ');

    // Every paragraph laid into the box's width, line under line.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    double y = 0;
    // y runs on across paragraphs, so each layout's lines sit under the previous ones, and it ends
    // as the whole text's height.
    for (const QString& para : s.split(u'\n')) {
        auto layout = std::make_unique<QTextLayout>(para, f, p.device());
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(r.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }
    double top = r.top();
    // Only single-line text moves: a box 100 high with text 20 high starts 40 lower centred, or 80
    // lower at the bottom.
    if (single && (flags & DT_VCENTER)) top += (r.height() - y) / 2;
    if (single && (flags & DT_BOTTOM)) top += r.height() - y;

    // Nothing is printed outside the printable area: a line that would pass
    // its bottom is lost whole, as is all that comes after it.
    const QRectF page = Imprimable();
    p.save();
    // With DT_NOCLIP only the page clips; otherwise the box within the page does.
    p.setClipRect((flags & DT_NOCLIP) ? page : r.intersected(page));
    p.setPen(ForeColor);
    for (const auto& layout : layouts)
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Lines wholly below the box are not drawn at all.
            if (!(flags & DT_NOCLIP) && top + line.y() >= r.bottom()) break;
            if (top + line.y() + line.height() > page.bottom()) break;
            // Only when clipping, for a line wider than the box: no wrap, or a word with no break.
            if (!(flags & DT_NOCLIP) && line.naturalTextWidth() > r.width()) {
                // A word longer than the box (the dotted placeholder) is cut
                // at its edge: what lies past it does not go to the page,
                // not even hidden.
                const QString& texte = layout->text();
                const int debut = line.textStart();
                // xToCursor gives the character under the box edge, and +1 keeps it so its visible
                // part is drawn under the clip. The min keeps the end inside this line.
                const int fin =
                    std::min(debut + line.textLength(),
                             line.xToCursor(r.width(), QTextLine::CursorOnCharacter) + 1);
                // drawText needs the font set on the painter; line.draw takes it from the layout.
                p.setFont(f);
                p.drawText(
                    QPointF(r.left() + line.cursorToX(debut), top + line.y() + line.ascent()),
                    texte.mid(debut, fin - debut));
                continue;
            }
            // Line positions are relative to the layout, so the box's left and the computed top
            // are added.
            line.draw(&p, QPointF(r.left(), top));
        }
    p.restore();
}

// Records the rounded corners and the exact area, then draws a one-unit outline with no fill,
// clipped to the page.
void Printer::Rectangle(double x1, double y1, double x2, double y2, const QColor& colour) {
    PrinterSeam::Call c;
    c.kind = PrinterSeam::Call::Rectangle;
    c.box = {static_cast<qint32>(std::lround(x1)), static_cast<qint32>(std::lround(y1)),
             static_cast<qint32>(std::lround(x2)), static_cast<qint32>(std::lround(y2))};
    c.area = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    c.colour = colour;
    Record(c);

    QPainter& p = Painter();
    p.save();
    p.setClipRect(Imprimable());
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    p.restore();
}

void Printer::PaintPicture(const QPixmap& picture, double x, double y, double width,
                           double height) {
    PrinterSeam::Call c;
    c.kind = PrinterSeam::Call::Picture;
    c.area = QRectF(x, y, width, height);
    c.box = {static_cast<qint32>(std::lround(x)), static_cast<qint32>(std::lround(y)),
             static_cast<qint32>(std::lround(x + width)),
             static_cast<qint32>(std::lround(y + height))};
    c.pictureSize = picture.size();
    Record(c);

    // A null picture throws after it is recorded, before the document is opened.
    if (picture.isNull()) throw PrinterError("Pas d'image à imprimer.");
    QPainter& p = Painter();
    // Checked after Painter: a zero-sized box still opens the document.
    if (width <= 0 || height <= 0) return;
    p.save();
    p.setClipRect(Imprimable());
    // The page has no more pixels than the box: a larger picture is brought
    // down to them first, so that a camera photo does not go whole into the
    // document.
    const QSize pixels(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    if (picture.width() > pixels.width() || picture.height() > pixels.height()) {
        const QImage small =
            picture.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QRectF(x, y, width, height), small, QRectF(small.rect()));
    } else {
        p.drawPixmap(QRectF(x, y, width, height), picture, QRectF(picture.rect()));
    }
    p.restore();
}

// The device's full width and height from the origin, in the painter's device units.
QRectF Printer::Imprimable() const {
    return QRectF(0, 0, ScaleWidth(), ScaleHeight());
}

void Printer::EndDoc() {
    PrinterSeam::Call c;
    c.kind = PrinterSeam::Call::EndDoc;
    Record(c);
    // Recorded even when nothing was printed; with no open document there is nothing to end.
    if (!Printing()) return;
    const bool ended = painter_->end();
    painter_.reset();
    if (!partial_) {
        if (!ended) throw PrinterError("L'imprimante a refusé l'impression.");
        return;
    }
    // Moved out so partial_ is empty whatever follows. The file name is restored before Valider,
    // so the device points at the target even when this throws.
    const std::unique_ptr<Remplacement> partial = std::move(partial_);
    const QString target = target_;
    device_->setOutputFileName(target);
    if (!ended || !partial->Valider()) {
        throw PrinterError(
            QStringLiteral("Le fichier « %1 » ne peut pas être écrit.").arg(target).toStdString());
    }
}

// Safe to call with no document open; the destructor relies on that. partial_ is dropped without
// Valider.
void Printer::KillDoc() {
    if (Printing()) {
        device_->abort();
        painter_->end();
    }
    painter_.reset();
    if (partial_) {
        partial_.reset();
        device_->setOutputFileName(target_);
    }
}

bool ShowPrinterDialog(QWidget* parent) {
    SeamState& s = Seam();
    if (s.dialogScripted) {
        ++s.dialogCalls;
        // Scripted answers are consumed in order; once they run out, every call answers false.
        return !s.answers.isEmpty() && s.answers.takeFirst();
    }
    // Declared before the dialog, so it is destroyed after it, and the keyboard goes back once the
    // dialog is gone.
    const RetourClavier retour(parent);
    QPrintDialog d(&Printer::Current().Device(), retour.Ouvrante());
    return d.exec() == QDialog::Accepted;
}

namespace PrinterSeam {
// Replaces the printer, turns recording on and empties the calls; dialog scripting is left as it
// was.
void UsePdf(const QString& file, const QPageLayout& layout, int dpi) {
    auto d = std::make_unique<QPrinter>(QPrinter::HighResolution);
    d->setOutputFormat(QPrinter::PdfFormat);
    d->setOutputFileName(file);
    d->setResolution(dpi);
    d->setFullPage(false);
    d->setPageLayout(layout);
    Slot() = PrinterAccess::Make(std::move(d));
    Seam().enabled = true;
    Seam().calls.clear();
}
void Disable() {
    Slot().reset();
    // Resets everything, dialog scripting included.
    Seam() = SeamState();
}
bool Enabled() {
    return Seam().enabled;
}
QList<Call> Calls() {
    return Seam().calls;
}
void Clear() {
    Seam().calls.clear();
}
void AnswerDialog(const QList<bool>& answers) {
    Seam().dialogScripted = true;
    Seam().answers = answers;
    Seam().dialogCalls = 0;
}
int DialogCalls() {
    return Seam().dialogCalls;
}
}  // namespace PrinterSeam

}  // namespace platform
