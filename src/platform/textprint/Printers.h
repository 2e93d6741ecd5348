#pragma once
// The printer a printout goes to when no dialog asks: the installed printer
// of a name, or the default one. Tests send every such printout to a file of
// their own through a redirect, so that nothing reaches a real printer.

#include <QString>

#include <functional>

class QPrinter;

namespace qel::textprint {

enum class UnknownPrinter {
    UseDefault, // a name no printer has: the default printer
    Refuse,     // a name no printer has: the message, nothing printed
};

// Points `printer` at the printer named `name` (exactly as installed; an
// empty name is the default printer). Returns "" when it is ready, otherwise
// the message to show: no printer installed, or that printer unknown.
QString selectPrinter(QPrinter &printer, const QString &name, UnknownPrinter unknown);

// Takes the place of selectPrinter (tests: a PDF output file, or a message
// for a name that should be unknown). Returns the previous one; empty: the
// printers of the system again.
using PrinterRedirect = std::function<QString(QPrinter &printer, const QString &name, UnknownPrinter unknown)>;
PrinterRedirect setPrinterRedirect(PrinterRedirect redirect);

} // namespace qel::textprint
