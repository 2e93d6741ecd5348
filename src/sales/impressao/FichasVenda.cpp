/*
 * Turns sale items into printed tickets through one of three channels. imprimirFichas has
 * destinoFichas read the setting into a channel and a name; for a file or a port it joins the
 * lines of linhasFichas and writes them in one go, while for a printer it draws ticket by ticket.
 * Both paths take the number of copies from quantidadeFichas and share one agora, so the tickets
 * of a call carry the same time. Errors travel back as text, and an empty text means success.
 */
#include "sales/impressao/FichasVenda.h"

#include "platform/files/WholeFile.h"
#include "platform/format/DisplayFormat.h"
#include "platform/format/FormatSpec.h"
#include "platform/format/Money.h"
#include "platform/textprint/Printers.h"
#include "platform/textprint/TextPrint.h"
#include "sales/impressao/CupomTexto.h"
#include "util/untBiblioteca.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace vendas {

namespace {

QString dataHora(const QDateTime &agora)
{
    return QStringLiteral("Data : ") + qel::fmt::formatDate(agora.date()) + QStringLiteral(" - ")
        + qel::fmt::formatTime(agora.time(), true);
}

QString valorFicha(double valor)
{
    return qel::fmt::formatSpec(QStringLiteral("%6.2m"), valor);
}

// One ticket on the printer in its device units, as the old program drew it.
QString imprimirFichaGrafica(const ItemFicha &item, const QString &fantasia, const QString &impressora,
                             const QDateTime &agora)
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer is chosen before anything is set on it or painted; an error text here ends the
    // ticket with no job begun.
    const QString erro = qel::textprint::selectPrinter(printer, impressora, qel::textprint::UnknownPrinter::UseDefault);
    if (!erro.isEmpty())
        return erro;
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("FICHA"));
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("Não foi possível iniciar a impressão das fichas.");
    QPen pen = painter.pen();
    pen.setWidth(5);
    painter.setPen(pen);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(15);
    painter.setFont(fonte);
    // Measured against the printer, not the screen, so ascent and height come in the same device
    // units as the y positions below.
    const QFontMetrics medida(fonte, &printer);
    const struct {
        QString texto;
        // Gap under the line in device units, added to the font's height.
        int espaco;
    } linhas[] = {
        {fantasia, 10},
        {dataHora(agora), 10},
        {QStringLiteral("      FICHA                "), 1},
        {QString(27, u'='), 2},
        {AlinharEsquerda(item.descricao, 30), 2},
        {QStringLiteral("Valor : ") + valorFicha(item.valorUnitario), 2},
        {QString(27, u'='), 0},
    };
    int y = 20;
    for (const auto &linha : linhas) {
        // drawText places the baseline, so the ascent is added to make y the top of the line;
        // without it the first line would sit higher than 20.
        painter.drawText(20, y + medida.ascent(), linha.texto);
        y += medida.height() + linha.espaco;
    }
    // Closing the painter finishes the job, so a failure at this point is still reported instead
    // of passing as a printed ticket.
    if (!painter.end())
        return QStringLiteral("Erro ao enviar as fichas para a impressora.");
    return {};
}

} // namespace

int quantidadeFichas(double quantidade)
{
    // Rounding to zero decimals first leaves a multiple of kScale, so the integer division loses
    // nothing: 2.7 becomes 3 and 0.4 becomes 0.
    const qint64 inteiras = qel::Money::fromDouble(quantidade).roundedTo(0).units() / qel::Money::kScale;
    // The cap of 100000 keeps the value within int and bounds the loops that repeat a ticket; a
    // negative quantity gives 0.
    return inteiras > 0 ? int(std::min<qint64>(inteiras, 100000)) : 0;
}

DestinoFicha destinoFichas(const QString &impFicha)
{
    const QString nome = impFicha.trimmed();
    // A blank setting returns the default DestinoFicha, whose channel Nenhum makes imprimirFichas
    // succeed without printing.
    if (nome.isEmpty())
        return {};
    // The match is exact after trimming, so "lpta" in small letters goes on to the tests below.
    if (nome == QLatin1String("LPTA"))
        return {CanalFicha::Arquivo, ArquivoPrograma(QStringLiteral("FICHA.TXT"))};
    // "LPT2:" becomes "LPT2", the one name used both to look up the device path and to register it
    // in the port map.
    if (qel::textprint::PortMap::isPortName(nome))
        return {CanalFicha::Porta, QString(nome).remove(u':')};
    return {CanalFicha::Impressora, nome};
}

QStringList linhasFichas(const QList<ItemFicha> &itens, const QString &fantasia, const QDateTime &agora)
{
    QStringList linhas;
    for (const ItemFicha &item : itens) {
        // A ticket is 17 lines, the last five empty to space it from the next. It is built once
        // per item and appended once per unit: quantities 2 and 1 give 51 lines.
        const QStringList ficha = {fantasia,
                                   QString(),
                                   dataHora(agora),
                                   QString(),
                                   QStringLiteral("               FICHA                 "),
                                   QString(37, u'='),
                                   QStringLiteral("Produto") + QString(30, u' '),
                                   QString(),
                                   QString(37, u'-'),
                                   AlinharEsquerda(item.descricao, 37),
                                   QStringLiteral("Valor : ") + AlinharDireita(valorFicha(item.valorUnitario), 8),
                                   QString(37, u'='),
                                   QString(), QString(), QString(), QString(), QString()};
        for (int n = quantidadeFichas(item.quantidade); n > 0; --n)
            linhas += ficha;
    }
    return linhas;
}

QString imprimirFichas(const QList<ItemFicha> &itens, const QString &fantasia, const QString &impFicha,
                       const QDateTime &agora)
{
    const DestinoFicha destino = destinoFichas(impFicha);
    switch (destino.canal) {
    case CanalFicha::Nenhum:
        return {};
    case CanalFicha::Arquivo: {
        QString erro;
        if (!qel::files::writeWhole(destino.nome, bytesPorta(linhasFichas(itens, fantasia, agora), false), &erro))
            return QStringLiteral("Não foi possível gravar as fichas em %1: %2").arg(destino.nome, erro);
        return {};
    }
    case CanalFicha::Porta: {
        // The map is filled with this one port just before the write, so the path is read afresh
        // on each call.
        qel::textprint::PortMap portas;
        portas.setDevice(destino.nome, CaminhoPortaImpressora(destino.nome));
        return qel::textprint::writeRaw(destino.nome, bytesPorta(linhasFichas(itens, fantasia, agora), false), portas);
    }
    case CanalFicha::Impressora:
        for (const ItemFicha &item : itens)
            for (int n = quantidadeFichas(item.quantidade); n > 0; --n) {
                // The first failure leaves both loops; tickets before it were separate jobs and
                // have already been sent.
                const QString erro = imprimirFichaGrafica(item, fantasia, destino.nome, agora);
                if (!erro.isEmpty())
                    return erro;
            }
        return {};
    }
    return {};
}

} // namespace vendas
