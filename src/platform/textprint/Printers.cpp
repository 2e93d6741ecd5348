#include "platform/textprint/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace qel::textprint {

namespace {

PrinterRedirect &redirect()
{
    static PrinterRedirect current;
    return current;
}

} // namespace

QString selectPrinter(QPrinter &printer, const QString &name, UnknownPrinter unknown)
{
    if (redirect())
        return redirect()(printer, name, unknown);
    const QString wanted = name.trimmed();
    if (!wanted.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(wanted);
        if (!info.isNull()) {
            printer.setPrinterName(info.printerName());
            return {};
        }
        if (unknown == UnknownPrinter::Refuse)
            return QStringLiteral("A impressora \"%1\" não está instalada.").arg(wanted);
    }
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (standard.isNull())
        return QStringLiteral("Nenhuma impressora instalada.");
    printer.setPrinterName(standard.printerName());
    return {};
}

PrinterRedirect setPrinterRedirect(PrinterRedirect next)
{
    PrinterRedirect previous = std::move(redirect());
    redirect() = std::move(next);
    return previous;
}

} // namespace qel::textprint
