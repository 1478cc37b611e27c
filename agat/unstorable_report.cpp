/*
 * Passes each recorded character to the diagnostics as a line of its own, then closes with the
 * total and encoding.
 */
#include "unstorable_report.h"

#include "store_operation.h"
#include "tool_context.h"
#include "unstorable_words.h"

void reportUnstorable(ToolContext& tool, const std::string& path, const PreparedText& text) {
    const bool utf8 = tool.terminal.isUtf8();
    for (const Unstorable& found : text.unstorable) {
        tool.diagnose(path, unstorableOnLine(found, utf8));
    }
    tool.diagnose(path, textUnstorableTotal(text));
}
