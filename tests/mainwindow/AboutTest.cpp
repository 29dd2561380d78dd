/*
 * Tests which addresses HyperJump passes on and how the About box presents and uses its link. The
 * test application's launcher records requests in separate lists for addresses, programs and
 * documents, so a test can tell what was asked for and by which route.
 */
#include "mainwindow/About.h"
#include "mainwindow/AboutWindow.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>

namespace tarvik {
namespace {

using test::TestApp;

TEST(About, OnlyWebAddressesAreOpenedAndNeverThroughAShell)
{
    struct Case {
        const char* address;
        bool opened;
    };
    for (const Case c :
         {Case{kMakerAddress, true}, Case{"http://example.org/page", true}, Case{"HTTPS://Example.org", true},
          Case{"file:///bin/sh", false}, Case{"/usr/bin/xterm", false}, Case{"javascript:alert(1)", false},
          Case{"https://", false}, Case{"", false}, Case{"ftp://example.org/", false}}) {
        TestApp t;
        HyperJump(t.app, QString::fromLatin1(c.address));
        EXPECT_EQ(t.launcher.urls.size(), c.opened ? 1 : 0) << c.address;
        EXPECT_TRUE(t.launcher.programs.isEmpty() && t.launcher.documents.isEmpty()) << c.address;
    }
}

TEST(About, TheBoxShowsTitleVersionAndALinkThatOpensThePageOnEveryClick)
{
    TestApp t;
    t.launcher.result = false;  // a failed launch is not reported
    AboutWindow box(t.app);
    box.show();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About TARVIK"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("TARVIK"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version %1.%2.%3")
                                                                                .arg(TARVIK_VERSION_MAJOR)
                                                                                .arg(TARVIK_VERSION_MINOR)
                                                                                .arg(TARVIK_VERSION_PATCH));
    // A child that is not found gives a null pointer, so the assertion stops the test before the
    // link is used.
    auto* link = box.findChild<QLabel*>(QStringLiteral("lblLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    // Two clicks give two requests. The launcher reports failure each time, yet the box stays open
    // and no message appears.
    EXPECT_EQ(t.launcher.urls,
              (QStringList{QString::fromLatin1(kMakerAddress), QString::fromLatin1(kMakerAddress)}));
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(t.prompter.boxes.isEmpty());
}

}  // namespace
}  // namespace tarvik
