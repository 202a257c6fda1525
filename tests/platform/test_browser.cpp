// The embedded browser: local pages by their plain path, the French page
// for a file that cannot be read, and the silent mode.
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/WebBrowser.h"
#include "support/Fixture.h"

using platform::WebBrowser;

namespace {
bool Load(WebBrowser& b, const QString& target) {
    QSignalSpy done(&b, &WebBrowser::DocumentComplete);
    b.Navigate(target);
    return done.wait(30000);
}
// Shown as in a window, then the page loaded.
bool Show(WebBrowser& b, const QString& target) {
    b.Move(0, 0, 6000, 4500);
    b.show();
    return Load(b, target);
}
}  // namespace

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void localPagesAndMissingOnes() {
        QTemporaryDir dir;
        const QString page = dir.filePath("page été.htm");
        Fixture::WriteFile(page,
                           "<html><head><meta charset=\"utf-8\"><title>Été</title></head>"
                           "<body>ok</body></html>");
        WebBrowser b;
        QVERIFY(Show(b, page));
        QVERIFY(!b.Busy());
        QCOMPARE(b.LocationName(), QString("Été"));
        QCOMPARE(b.LocationURL(), QUrl::fromLocalFile(page).toString());

        const QString missing = dir.filePath("absente.htm");
        QVERIFY(Load(b, missing));
        QCOMPARE(b.LocationName(), QString("Page introuvable"));
        QCOMPARE(b.LocationURL(), QUrl::fromLocalFile(missing).toString());
        // A folder is not a page either.
        QVERIFY(Load(b, dir.path()));
        QCOMPARE(b.LocationName(), QString("Page introuvable"));

        QVERIFY(Load(b, page));
        QCOMPARE(b.LocationName(), QString("Été"));
        QCOMPARE(b.LocationURL(), QUrl::fromLocalFile(page).toString());
    }

    // In silent mode the page's own questions are answered without a word.
    void silentMode() {
        QTemporaryDir dir;
        const QString page = dir.filePath("questions.htm");
        Fixture::WriteFile(page,
                           "<html><head><title>avant</title></head><body><script>"
                           "alert('x'); var r = prompt('q', 'd');"
                           "document.title = (confirm('y') ? 'oui' : 'non') + ' ' + r;"
                           "</script></body></html>");
        WebBrowser b;
        b.SetSilent(true);
        QVERIFY(b.Silent());
        QVERIFY(Show(b, page));
        QTRY_COMPARE_WITH_TIMEOUT(b.LocationName(), QString("non null"), 10000);
    }
    // The document's markup in one form whatever the template: the
    // attributes the recipe reader's markers name first, in their order, then
    // the others; white space as the page shows it (a line end alone between
    // two inline elements is a space, none between blocks); nothing of what
    // the page does not show; a relative og:image resolved like a link.
    void documentCommeLaPageLeMontre() {
        QTemporaryDir dir;
        const QString page = dir.filePath("recette.htm");
        Fixture::WriteFile(
            page,
            "<html><head><title lang=\"fr\">T</title>\n<!-- c -->\n"
            "<script type=\"application/ld+json\">{\"recipeCategory\":\"x\"}</script>\n"
            "<style>p { color: red }</style>\n"
            "<meta name=\"categorie\" itemprop=\"recipeCategory\" content=\"Long+drinks \">\n"
            "<meta property=\"og:image\" content=\"photos/Bay-Breeze.jpg\" data-x=\"1\">\n"
            "</head><body>\n<p><span>Citron</span>\n<span>vert</span> <a class=\"lien\" "
            "href=\"a.htm\" rel=\"nofollow\" title=\"t\">x</a><!-- n --></p>\n<div>\n  "
            "<p>un</p>\n  <p>deux</p>\n</div>\n<table><tr><td width=\"3\" align=\"left\" "
            "class=\"c\" valign=\"top\">&nbsp;x</td></tr></table>\n<span class=\"x\" "
            "style=\"width: 4px\" itemprop=\"recipeInstructions\">y</span><noscript>z</noscript>"
            "<template><p>t</p></template>\n</body></html>");
        WebBrowser b;
        QVERIFY(Show(b, page));
        const QString base = QUrl::fromLocalFile(dir.path()).toString();
        QCOMPARE(b.InnerHTML(),
                 QStringLiteral(
                     "<HEAD>\r\n<TITLE lang=fr>T</TITLE>\r\n<META content=\"Long+drinks \" "
                     "itemprop=\"recipeCategory\" name=categorie>\r\n<META "
                     "content=\"%1/photos/Bay-Breeze.jpg\" property=\"og:image\" "
                     "data-x=\"1\"></HEAD>\r\n<BODY>\r\n<P><SPAN>Citron</SPAN> <SPAN>vert</SPAN> "
                     "<A title=t href=\"%1/a.htm\" class=lien rel=nofollow>x</A></P>\r\n"
                     "<DIV>\r\n<P>un</P>\r\n<P>deux</P></DIV>\r\n<TABLE>\r\n<TBODY>\r\n<TR>"
                     "<TD class=c vAlign=top align=left width=3>&nbsp;x</TR></TBODY></TABLE>"
                     "<SPAN itemprop=\"recipeInstructions\" class=x style=\"WIDTH: 4px\">y</SPAN>"
                     "</BODY>")
                     .arg(base));
    }

    // Run as root the engine would refuse to start without this; a value
    // the user set is kept.
    void engineReadiedForRoot() {
        const QByteArray before = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        platform::PreparerNavigateur();
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                 ::geteuid() == 0 ? QByteArray("1") : QByteArray());
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "0");
        platform::PreparerNavigateur();
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("0"));
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", before);
    }
};

QTEST_MAIN(TestBrowser)
#include "test_browser.moc"
