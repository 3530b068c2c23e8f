/*
 * Holds a copy of the screen, runs the loupe on it and prints the taken colour; the same template
 * makes both the loupe's description and the printed line.
 */
#include "shell/print_pick.h"

#include "loupe_route.h"
#include "output/text_template.h"
#include "picker/loupe.h"
#include "picker/picker_dialog.h"
#include "settings/settings_store.h"

#include <QEventLoop>

#include <cstdio>

namespace hv {

int PrintPick(const CommandLine &command)
{
    SystemScreenCapture capturer;
    CaptureFailure why = CaptureFailure::Failed;
    // Nothing is shown while the desktop takes its copy (and maybe asks the user).
    std::unique_ptr<FrozenScreen> frozen = HoldScreen(
        capturer,
        [](PendingCapture &pending) {
            QEventLoop loop;
            QObject::connect(&pending, &PendingCapture::finished, &loop, &QEventLoop::quit);
            // The request may have finished before the connection was made; its signal would then
            // never reach the loop, and exec() would wait for good.
            if (!pending.Done())
                loop.exec();
            return true;
        },
        &why);
    if (!frozen) {
        Say(TForm4::FailureText(why));
        return 2;
    }
    const QString pattern = QString::fromStdString(command.printTemplate);
    LoupeOptions options;
    // Holds pattern by reference, so pattern has to outlive the loupe that calls this.
    options.describe = [&pattern](TColor c) { return ExpandTemplate(pattern, c); };
    Loupe loupe(*frozen, CurrentDesktopLayout(), options);
    const std::optional<TColor> colour = loupe.Run();
    if (!colour)
        return 1;
    std::printf("%s\n", qPrintable(ExpandTemplate(pattern, *colour)));
    std::fflush(stdout);
    return 0;
}

} // namespace hv
