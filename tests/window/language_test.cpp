// The program speaks Russian, as it is written, to a desktop that asks for it and English
// to every other; every text fits its control in both, at every scale ctest runs the
// window tests at (the HighDensity* tests run again at 1.25, 1.5, 2 and more).
#include "main_window_fixture.h"

#include "about/about_box.h"
#include "controls/image_control.h"
#include "controls/page_control.h"
#include "controls/panel.h"
#include "controls/status_bar.h"
#include "controls/tool_dialog.h"
#include "controls/ui_support.h"
#include "picker/picker_dialog.h"
#include "shell/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

namespace hv {
namespace {

// A text the user can see, and where it stands.
struct Shown {
    QString where;
    QString text;
};

// Every text the windows show or hint: captions, labels, buttons, group titles, tabs, list
// items, menus, hints and the status line.
std::vector<Shown> TextsOf(const std::vector<QWidget *> &windows)
{
    std::vector<Shown> out;
    const auto add = [&out](const QObject *o, const QString &what, const QString &text) {
        if (!text.trimmed().isEmpty())
            out.push_back({o->objectName() + u' ' + what, text});
    };
    for (QWidget *window : windows) {
        add(window, QStringLiteral("title"), window->windowTitle());
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (const QWidget *w : widgets) {
            add(w, QStringLiteral("hint"), HintOf(w));
            if (const auto *label = qobject_cast<const QLabel *>(w))
                add(w, QStringLiteral("text"), label->text());
            if (const auto *button = qobject_cast<const QAbstractButton *>(w))
                add(w, QStringLiteral("text"), button->text());
            if (const auto *group = qobject_cast<const QGroupBox *>(w))
                add(w, QStringLiteral("title"), group->title());
            if (const auto *panel = qobject_cast<const Panel *>(w))
                add(w, QStringLiteral("caption"), panel->caption());
            if (const auto *status = qobject_cast<const StatusBar *>(w))
                add(w, QStringLiteral("text"), status->text());
            if (const auto *tabs = qobject_cast<const QTabBar *>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    add(w, QStringLiteral("tab"), tabs->tabText(i));
            if (const auto *list = qobject_cast<const QComboBox *>(w))
                for (int i = 0; i < list->count(); ++i)
                    add(w, QStringLiteral("item"), list->itemText(i));
            if (const auto *menu = qobject_cast<const QMenu *>(w))
                for (const QAction *action : menu->actions())
                    add(action, QStringLiteral("menu item"), action->text());
        }
    }
    return out;
}

bool HasCyrillic(const QString &text) { return text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))); }

// The windows of a run, made in the language asked for.
class LanguageTest : public MainWindowTest {
protected:
    void SetUp() override { }

    void start(Language language)
    {
        translations = std::make_unique<Translations>(language);
        translations->Install();
        MainWindowTest::SetUp();
        picker = new TForm4(hv.get());
        about = new TForm5(hv.get());
        editor = hv->findChild<TForm2 *>();
        for (ToolDialog *dialog : std::initializer_list<ToolDialog *>{picker, about, editor})
            dialog->ensureContent();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        translations.reset(); // its catalogue leaves the application with it
    }

    // The texts that come and go: the sample's contrast, the complementary colour's hint,
    // the status line with hints off, the strips' hints under the pointer.
    void showPassingTexts()
    {
        hv->SetCurrentColor(rgb(10, 120, 200));
        hv->Image1MouseMove(5, 5);
        hv->Image2MouseMove(2, 2); // the strip's first swatch
    }

    std::vector<QWidget *> windows() const { return {hv.get(), editor, picker, about}; }

    std::unique_ptr<Translations> translations;
    TForm2 *editor = nullptr;
    TForm4 *picker = nullptr;
    TForm5 *about = nullptr;
};

TEST(LanguageChoice, TheFirstLanguageOfTheUsersThatTheProgramSpeaksElseEnglish)
{
    const struct {
        QStringList languages;
        Language expected;
    } cases[] = {
        {{"ru-RU", "ru"}, Language::Russian},
        {{"ru"}, Language::Russian},
        {{"en-US", "en"}, Language::English},
        {{"en-GB", "ru-RU"}, Language::English},
        {{"de-DE", "de", "ru"}, Language::Russian}, // LANGUAGE=de:ru: German is not spoken here, Russian is
        {{"de-DE", "de"}, Language::English},
        {{"uk-UA"}, Language::English},
        {{"C"}, Language::English},
        {{}, Language::English},
        {{"RU_ru"}, Language::Russian},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, LanguageFor(c.languages)) << c.languages.join(u',').toStdString();
}

// The catalogue's texts: each context, Russian source and English translation.
struct Message {
    QString context, source, translation;
};
std::vector<Message> Catalogue()
{
    std::vector<Message> out;
    QFile ts(QStringLiteral(HV_SOURCE_DIR "/translations/huvelo_en.ts"));
    if (!ts.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&ts);
    Message m;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            m.context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            m.source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            m.translation = xml.readElementText();
            out.push_back(m);
        }
    }
    return out;
}

// Every text of the catalogue has its English, as the program finds it, and none of them
// is Russian still.
TEST(LanguageCatalogue, EveryTextHasItsEnglish)
{
    const Translations english(Language::English);
    const std::vector<Message> messages = Catalogue();
    EXPECT_GT(messages.size(), 100u);
    for (const Message &m : messages) {
        const QString text = english.Text(m.context.toUtf8().constData(), m.source.toUtf8().constData());
        EXPECT_EQ(text, m.translation) << m.context.toStdString() << ": " << m.source.toStdString();
        EXPECT_TRUE(!text.isEmpty() && !HasCyrillic(text)) << m.context.toStdString() << ": " << m.source.toStdString();
    }
}

TEST_F(LanguageTest, AnEnglishDesktopSeesNoRussianWord)
{
    start(Language::English);
    showPassingTexts();
    const std::vector<Shown> texts = TextsOf(windows());
    EXPECT_GT(texts.size(), 80u);
    for (const Shown &s : texts)
        EXPECT_FALSE(HasCyrillic(s.text)) << s.where.toStdString() << ": " << s.text.toStdString();
    hv->CheckBox1->setChecked(false); // the line says how to switch hints on again
    EXPECT_FALSE(HasCyrillic(hv->StatusBar1->text())) << hv->StatusBar1->text().toStdString();
    EXPECT_EQ(hv->PageControl1->tabBar()->tabText(0), QStringLiteral("Hues"));
}

TEST_F(LanguageTest, ARussianDesktopSeesTheTextsAsTheyAreWritten)
{
    start(Language::Russian);
    showPassingTexts();
    QStringList texts;
    for (const Shown &s : TextsOf(windows()))
        texts << s.text;
    for (const char *expected :
         {"Оттенки", "Перетекание", "Базис", "Пал.:", "Пред.:", "Шаблон:", "Фон", "Текст", "Цвет текста", " Выберите участок ",
          "Применить", "Сдвижка на", "О программе Huvelo", "бесплатный продукт", "Добавить цвет", "Поверх всех",
          "Редактор шаблоны", "Предыдущие и смежные цвета ( r=10 g=120 b=200 )"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << "not shown: " << expected;
}

// Where a text does not fit: empty when it does. `room` is the width it has.
std::string Overflow(const QString &where, const QString &text, int needed, int room)
{
    if (needed <= room)
        return {};
    return (where + QStringLiteral(": ") + text).toStdString() + " needs " + std::to_string(needed) + " px of " +
        std::to_string(room);
}

// Every text in its control, whole, and clear of its neighbours; the longest line the
// status line shows fits it. Named so that ctest runs it at each scale as well.
class HighDensityTextFit : public LanguageTest, public ::testing::WithParamInterface<Language> { };

TEST_P(HighDensityTextFit, EveryTextFitsItsControl)
{
    start(GetParam());
    showPassingTexts();
    // Only the texts that have two languages: the rest (R, G, B, "...") stand as they were
    // laid out, the same in both.
    QSet<QString> translated;
    for (const Message &m : Catalogue())
        translated << m.source << m.translation;
    std::vector<std::string> overflows;
    const auto check = [&](const std::string &overflow) {
        if (!overflow.empty())
            overflows.push_back(overflow);
    };
    for (QWidget *window : windows())
        for (QWidget *w : window->findChildren<QWidget *>()) {
            const QFontMetrics fm(w->font());
            const QString where = w->objectName();
            if (auto *button = qobject_cast<QAbstractButton *>(w); button && translated.contains(button->text()))
                check(Overflow(where, button->text(), button->sizeHint().width(), button->width()));
            if (auto *group = qobject_cast<QGroupBox *>(w); group && translated.contains(group->title()))
                check(Overflow(where, group->title(), fm.horizontalAdvance(group->title()) + 16, group->width()));
            if (auto *panel = qobject_cast<Panel *>(w); panel && translated.contains(panel->caption()))
                check(Overflow(where, panel->caption(), QFontMetrics(panel->font()).horizontalAdvance(panel->caption()) + 4,
                               panel->width()));
            if (auto *label = qobject_cast<QLabel *>(w);
                label && translated.contains(label->text()) && label->isVisibleTo(window)) {
                // Clear of every control beside it, and within its parent.
                const QRect needs(label->pos(), QSize(fm.horizontalAdvance(label->text()), fm.height()));
                check(Overflow(where, label->text(), needs.right() + 1, label->parentWidget()->width()));
                for (QWidget *other : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (other != label && other->isVisibleTo(window) && other->geometry().intersects(needs))
                        overflows.push_back(
                            (where + QStringLiteral(": ") + label->text() + QStringLiteral(" runs under ") + other->objectName())
                                .toStdString());
            }
        }
    // The picker's choice of area.
    const QFontMetrics listFont(picker->AreaBox->font());
    for (int i = 0; i < picker->AreaBox->count(); ++i)
        check(Overflow(QStringLiteral("AreaBox"), picker->AreaBox->itemText(i),
                       listFont.horizontalAdvance(picker->AreaBox->itemText(i)) + 26, picker->AreaBox->width()));
    // The tabs, each as wide as its text asks, across the control.
    QTabBar *tabs = hv->PageControl1->tabBar();
    const QFontMetrics tabFont(tabs->font());
    for (int i = 0; i < tabs->count(); ++i)
        check(Overflow(QStringLiteral("tab ") + tabs->tabText(i), tabs->tabText(i),
                       tabFont.horizontalAdvance(tabs->tabText(i)) + 35, tabs->tabRect(i).width()));
    check(Overflow(QStringLiteral("tabs"), QStringLiteral("all of them"), tabs->tabRect(tabs->count() - 1).right() + 1,
                   hv->PageControl1->width()));
    // The status line: every hint, the longest colour read-outs among them.
    const QFontMetrics statusFont(hv->StatusBar1->font());
    QStringList lines;
    for (QWidget *w : hv->findChildren<QWidget *>())
        lines << HintOf(w);
    // A picture's read-out under the pointer, at its widest: three digits a channel.
    for (int page = 0; page < hv->PageControl1->pageCount(); ++page) {
        hv->PageControl1->setActivePageIndex(page);
        for (ImageControl *picture : hv->findChildren<ImageControl *>())
            if (picture->isVisible()) {
                QTest::mouseMove(picture, picture->rect().center());
                lines << HintOf(picture).replace(QRegularExpression(QStringLiteral("=\\d+")), QStringLiteral("=255"));
            }
    }
    hv->SetCurrentColor(rgb(255, 255, 255));
    lines << HintOf(hv->Panel12) << HintOf(hv->Panel4);
    hv->CheckBox1->setChecked(false);
    lines << hv->StatusBar1->text();
    for (const QString &line : lines)
        check(Overflow(QStringLiteral("status line"), line, statusFont.horizontalAdvance(line) + 6, hv->StatusBar1->width()));
    for (const std::string &o : overflows)
        ADD_FAILURE() << o;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HighDensityTextFit, ::testing::Values(Language::Russian, Language::English),
                         [](const ::testing::TestParamInfo<Language> &info) {
                             return info.param == Language::Russian ? "Russian" : "English";
                         });

} // namespace
} // namespace hv
