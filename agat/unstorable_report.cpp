#include "unstorable_report.h"

#include "text_for_agat.h"
#include "tool_context.h"
#include "unstorable_text.h"

void reportUnstorable(ToolContext& tool, const std::string& path, const TextForAgat& text) {
    const bool utf8 = tool.terminal.isUtf8();
    for (const Unstorable& found : text.unstorable) {
        tool.diagnose(path, unstorableOnLine(found, utf8));
    }
    tool.diagnose(path, unstorableTotal(text));
}

void reportUnstorableTitle(ToolContext& tool, const TextForAgat& title) {
    const std::string subject = "--title";
    const bool utf8 = tool.terminal.isUtf8();
    if (title.unstorableCount == 1) {
        tool.diagnose(subject, unstorableInTitle(title.unstorable.front(), utf8, true));
        return;
    }
    for (const Unstorable& found : title.unstorable) {
        tool.diagnose(subject, unstorableInTitle(found, utf8, false));
    }
    tool.diagnose(subject, unstorableTotal(title));
}
