/*
 * Turns the parsed help text and the automation driver's command list into one troff page, written
 * to the stream from top to bottom. Text that comes from outside passes through Escape, directly
 * or by way of Bold, while the literal passages carry their own troff escapes and go out as they
 * are. Options and script commands become tagged paragraphs: a .TP request, a line with the tag,
 * then the text. Stream errors are not looked at here, so the caller has to test the stream
 * afterwards.
 */
#include "packaging/manual/ManualPage.h"

#include <string_view>

#include "engine/automation/CommandHelp.h"
#include "engine/automation/Driver.h"

namespace manual {
namespace {

// Text made safe for troff: backslashes and hyphens escaped, and a line that would start with a
// control character guarded.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    // The guard is added after the loop, so its own backslash is not escaped. It has no width:
    // ".5" becomes "\&.5" and still prints as ".5".
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) {
        escaped.insert(0, "\\&");
    }
    return escaped;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// Takes plain text. Passing text that is already escaped would print its backslashes.
std::string Bold(std::string_view text) {
    return "\\fB" + Escape(text) + "\\fR";
}

// The pieces join into one sentence: summary "Play N levels" with needs "--autoplay" reads "Play N
// levels; needs --autoplay." once printed. The full stop is added here, so a summary should come
// without one.
void WriteOption(std::ostream& out, const OptionHelp& option) {
    out << ".TP\n" << Bold(option.names);
    if (!option.value.empty()) out << " \\fI" << Escape(option.value) << "\\fR";
    out << '\n' << Escape(option.summary);
    if (!option.needs.empty()) out << "; needs " << Escape(option.needs);
    if (!option.excludes.empty()) out << "; cannot go with " << Escape(option.excludes);
    out << ".\n";
}

// A command without help still gets an entry, with its bare name as the tag and no text below.
void WriteCommand(std::ostream& out, std::string_view name) {
    using engine::automation::FindCommandHelp;
    const auto* help = FindCommandHelp(name);
    const std::string_view usage = help ? help->usage : name;
    // The usage is taken to start with the name and one space. For a name "wait" with usage "wait
    // SECONDS", the bold part is "wait" and substr(5) gives "SECONDS" in italics. Without a space,
    // find returns npos and the whole usage is bold.
    out << ".TP\n" << Bold(usage.substr(0, usage.find(' ')));
    if (usage.size() > name.size())
        out << " \\fI" << Escape(usage.substr(name.size() + 1)) << "\\fR";
    out << '\n';
    if (help) out << Escape(help->summary) << ".\n";
}

}  // namespace

// The synopsis must begin with the program's name, which is cut off by length and set again in
// bold: "hopbrawl [OPTIONS]" leaves "[OPTIONS]". A synopsis shorter than the name makes substr
// throw std::out_of_range.
void WriteManualPage(std::ostream& out, const UsageText& usage, const std::string& version) {
    out << ".TH HOPBRAWL 6 \"\" \"" << Escape(usage.name + " " + version) << "\" \"Games\"\n"
        << ".SH NAME\n"
        << Escape(usage.name) << " \\- " << Escape(usage.tagline) << '\n'
        << ".SH SYNOPSIS\n"
        << Bold(usage.name) << ' ' << Escape(Trim(usage.synopsis.substr(usage.name.size()))) << '\n'
        << ".SH DESCRIPTION\n"
        << "Two fighters hop on an arena. A press on the left or right half of the screen dashes "
           "your fighter sideways; dashing into the other fighter knocks it back and scores a "
           "hit; seven hits charge a special blast. Whoever falls off the arena is eliminated, "
           "and a level is won when the opponent has fallen often enough.\n"
        << ".PP\n"
        << "Without a display the game runs headless: " << Bold("--headless --autoplay --levels N")
        << " lets the built-in player play N levels and prints one line per level and a "
           "summary.\n"
        << ".SH OPTIONS\n";
    for (const OptionHelp& option : usage.options)
        WriteOption(out, option);

    out << ".SH SCRIPT COMMANDS\n"
        << "With " << Bold("--script FILE")
        << " (or \\fB\\-\\fR for standard input) the game reads one command a line and answers "
           "each with one JSON line on standard output that has an \"ok\" key; log lines go to "
           "standard error. Blank lines and lines starting with # are skipped; a bad line is "
           "answered with {\"ok\":false,\"error\":\"...\"} and the script goes on. The end of "
           "the script quits in order.\n";
    for (const std::string_view name : engine::automation::Driver::CommandNames())
        WriteCommand(out, name);

    out << ".SH EXIT STATUS\n"
        << "0 when the run ended in order, 1 when the game failed (one line on standard error "
           "says why), 2 when the arguments were bad (the usage goes to standard error).\n"
        << ".SH FILES\n"
        << ".TP\n"
        << "\\fI$XDG_DATA_HOME/hopbrawl/\\fR (\\fI~/.local/share/hopbrawl/\\fR when unset)\n"
        << "Saved progress, settings and the analytics log, unless " << Bold("--data-dir")
        << " names another directory.\n"
        << ".TP\n"
        << "\\fI/usr/share/hopbrawl/\\fR\n"
        << "Data files the game reads; the game finds them as \\fI../share/hopbrawl/\\fR from "
           "the folder of its binary, wherever it is installed.\n"
        << ".TP\n"
        << "\\fI/usr/share/fonts/truetype/dejavu/\\fR\n"
        << "The fonts of the interface.\n";
}

}  // namespace manual
