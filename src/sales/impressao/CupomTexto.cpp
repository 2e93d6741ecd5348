/*
 * Lays out a sale receipt as plain text in two forms: a list of lines turned into bytes for the
 * port, and a line document for the text printer. Both take header and totals from row 0 and walk
 * all rows for the items. The port form has fixed sections that print even when empty or zero,
 * while the document form leaves several out. Column widths are set by hand, so headings, rules
 * and item lines must change together.
 */
#include "sales/impressao/CupomTexto.h"

#include "platform/format/DisplayFormat.h"
#include "platform/format/FormatSpec.h"
#include "platform/format/Latin1.h"
#include "sales/impressao/ReciboVendaRules.h"
#include "util/untBiblioteca.h"

using qel::fmt::formatSpec;

namespace vendas {

namespace {

QString traco(int n, QChar c = u'-')
{
    return QString(n, c);
}

// Shared by both forms. The date shown is the day of printing passed in by the caller, not the
// date of the sale.
QString numeroOrcamento(const documento::LinhasImpressao &l, const QDate &hoje)
{
    return QStringLiteral("N. Orcamento : ") + ZerosEsquerda(l.texto(0, QStringLiteral("ID_CONTROLE")), 5)
        + QStringLiteral("    Data : ") + qel::fmt::formatDate(hoje);
}

} // namespace

// The rows are borrowed through a pointer that is null by default. The caller must set it and keep
// the rows alive during the call.
QStringList linhasCupomPorta(const DadosCupom &dados, bool simples)
{
    const documento::LinhasImpressao &l = *dados.linhas;
    const auto t = [&](const char *campo) { return l.texto(0, QLatin1String(campo)); };
    QStringList out;
    out << QStringLiteral("                  PEDIDO                ") << QString() << t("RAZAO") << QString()
        << t("ENDERECO") << t("CEP") + QStringLiteral(" - ") + t("CIDADE") + QStringLiteral(" - ") + t("ESTADO")
        << t("TELEFONE1") + QStringLiteral(" / ") + t("TELEFONE2") << traco(48) << numeroOrcamento(l, dados.hoje)
        << QStringLiteral("Vendedor     : ") + t("NOME") << QStringLiteral("Cliente : ") + t("NOME_CLI")
        << QStringLiteral("CNPJ/CPF: ") + t("CGCCPF_CLI") << QStringLiteral("Telefone: ") + t("TELEFO_CLI");
    // An address of 50 characters prints 40 beside the label and 10 on a second line without a
    // label. One of exactly 40 adds no second line.
    const QString endereco = t("ENDERECOCLI");
    out << QStringLiteral("Endereco: ") + endereco.left(40);
    if (endereco.size() > 40)
        out << endereco.mid(40, 20); // beyond 60 characters the address is cut
    out << QStringLiteral("Bairro  : ") + t("BAIRROCLI")
        << QStringLiteral("Cidade  : ") + t("CIDADECLI") + QStringLiteral(" UF : ") + t("ESTADOCLI") << traco(48, u'=')
        << (simples ? QStringLiteral("Codigo Produto                            Quant.")
                    : QStringLiteral("Produto             Unitario    Qtd.    Tot.Item"))
        << traco(48);
    for (int i = 0; i < l.rowCount(); ++i) {
        const QString quantidade = formatSpec(QStringLiteral("%4.3n"), l.numero(i, QStringLiteral("QUANTIDADE")));
        // The full layout's widths 16 + 12 + 8 + 12 fill the 48 columns of the rules. The short
        // one uses 7 + 32 + 8 = 47 and shows no prices.
        if (simples)
            out << AlinharEsquerda(l.texto(i, QStringLiteral("ID_PRODUTO")), 7)
                    + AlinharEsquerda(l.texto(i, QStringLiteral("DESCRICAO_PROD")), 32) + AlinharDireita(quantidade, 8);
        else
            out << AlinharEsquerda(l.texto(i, QStringLiteral("DESCRICAO_PROD")), 16)
                    + AlinharDireita(formatSpec(QStringLiteral("%7.2m"), l.numero(i, QStringLiteral("VALOR_UNITARIO"))), 12)
                    + AlinharDireita(quantidade, 8)
                    + AlinharDireita(formatSpec(QStringLiteral("%7.2m"), l.numero(i, QStringLiteral("TOTAL_UNITARIO"))), 12);
    }
    const auto total = [&](const char *rotulo, const char *campo) {
        return QLatin1String(rotulo) + AlinharEsquerda(formatSpec(QStringLiteral("%8.2n"), l.numero(0, QLatin1String(campo))), 10);
    };
    // Discount and freight print here even at zero, unlike in documentoCupom.
    out << traco(48) << total("Desconto    => ", "DESCONTO") << total("Frete       => ", "FRETE")
        << total("Valor Total => ", "TOTAL_VENDA") << QString();
    if (!dados.formaPagamento1.isEmpty())
        out << AlinharEsquerda(ReciboVendaRules::textoPagamento(dados.formaPagamento1), 25);
    if (!dados.formaPagamento2.isEmpty())
        out << QString() << AlinharEsquerda(ReciboVendaRules::textoPagamento(dados.formaPagamento2), 25);
    // Two blanks, 44 dashes and two blanks centre the signature rule in the 48 columns.
    out << QString() << QString() << QStringLiteral("  ") + traco(44) + QStringLiteral("  ")
        << QStringLiteral("                Assinatura                      ");
    // These lines carry no eject command, so the blank lines are what moves the paper on past the
    // signature.
    for (int i = 0; i < 11; ++i)
        out << QString();
    return out;
}

// Each line gets its CR LF, the last one included. An empty list gives no bytes, or just the
// condensed code when that is asked for.
QByteArray bytesPorta(const QStringList &linhas, bool condensado)
{
    QByteArray bytes;
    // Sent once ahead of the text, so that it is in force from the first line on.
    if (condensado)
        bytes.append('\x0f');
    for (const QString &linha : linhas)
        bytes += qel::latin1::encode(linha) + "\r\n";
    return bytes;
}

QByteArray bytesCupomPorta(const DadosCupom &dados, bool simples)
{
    return bytesPorta(linhasCupomPorta(dados, simples), true);
}

// Records print and line-feed steps in a document and returns it, sending nothing to a printer.
// The same conditions on linhas apply as for linhasCupomPorta.
qel::textprint::LineDocument documentoCupom(const DadosCupom &dados)
{
    const documento::LinhasImpressao &l = *dados.linhas;
    const auto t = [&](const char *campo) { return l.texto(0, QLatin1String(campo)); };
    qel::textprint::LineDocument doc;
    const auto linha = [&](const QString &texto) {
        doc.print(0, texto);
        doc.newLine();
    };
    // Advancing two lines leaves a blank one under the dashes. The "=" rule further down goes
    // through linha instead, so the column headings follow it directly.
    const auto regua = [&] {
        doc.printRun(0, u'-', 42, true);
        doc.newLine(2);
    };
    linha(QStringLiteral("PEDIDO"));
    linha(t("RAZAO"));
    linha(t("CEP") + QStringLiteral(" - ") + t("CIDADE") + QStringLiteral(" - ") + t("ESTADO"));
    linha(t("TELEFONE1"));
    regua();
    linha(numeroOrcamento(l, dados.hoje));
    linha(QStringLiteral("Vendedor     : ") + t("NOME"));
    regua();
    // A named customer gets address lines, each left out when its field is empty. The counter
    // customer gets a name line only.
    if (!ReciboVendaRules::clienteBalcao(t("NOME_CLI"))) {
        linha(QStringLiteral("Cliente : ") + t("NOME_CLI"));
        if (!t("ENDERECOCLI").isEmpty())
            linha(QStringLiteral("Endereco: ") + t("ENDERECOCLI"));
        if (!t("BAIRROCLI").isEmpty())
            linha(QStringLiteral("Bairro  : ") + t("BAIRROCLI"));
        if (!t("CIDADECLI").isEmpty())
            linha(QStringLiteral("Cidade  : ") + t("CIDADECLI") + QStringLiteral(" UF : ") + t("ESTADOCLI"));
    } else {
        // The name typed at the counter, else the counter customer's own.
        const QString nota = t("NOTA");
        linha(QStringLiteral("Cliente : ") + (nota.isEmpty() ? t("NOME_CLI") : nota));
    }
    linha(traco(42, u'='));
    linha(QStringLiteral("Codigo  Descricao do Produto"));
    linha(QStringLiteral("    Unitario  Qtd.  Desconto  Tot.Item").rightJustified(42, u' '));
    regua();
    for (int i = 0; i < l.rowCount(); ++i) {
        // Each item takes two lines, code with description and then the figures. The figures'
        // widths 7, 4, 6 and 7 with four gaps of 4 make 40 of the 42 columns.
        linha(formatSpec(QStringLiteral("%5s"), l.texto(i, QStringLiteral("ID_PRODUTO"))) + QStringLiteral("     ")
              + l.texto(i, QStringLiteral("DESCRICAO_PROD")));
        linha(QStringLiteral("    ") + formatSpec(QStringLiteral("%7.2n"), l.numero(i, QStringLiteral("VALOR_UNITARIO")))
              + QStringLiteral("    ") + formatSpec(QStringLiteral("%4.2n"), l.numero(i, QStringLiteral("QUANTIDADE")))
              + QStringLiteral("    ") + formatSpec(QStringLiteral("%6.2n"), l.numero(i, QStringLiteral("DESCONTO_UNITARIO")))
              + QStringLiteral("    ") + formatSpec(QStringLiteral("%7.2n"), l.numero(i, QStringLiteral("TOTAL_UNITARIO"))));
    }
    regua();
    const QString margem(10, u' ');
    // A margin of 10, a label of 18 and a figure of 12 make 40 columns. Labels must keep equal
    // length, or the figures stop lining up.
    const auto total = [&](const char *rotulo, const char *campo) {
        return margem + QLatin1String(rotulo) + formatSpec(QStringLiteral("%12.2m"), l.numero(0, QLatin1String(campo)));
    };
    // Only amounts above zero get a line, so a sale without discount or freight goes straight to
    // its total.
    if (l.numero(0, QStringLiteral("DESCONTO")) > 0)
        linha(total("Desconto       => ", "DESCONTO"));
    if (l.numero(0, QStringLiteral("FRETE")) > 0)
        linha(total("Frete          => ", "FRETE"));
    // Printed without a line feed, because each payment line below starts with its own. This way a
    // missing payment leaves no blank line behind.
    doc.print(0, total("Total da Venda => ", "TOTAL_VENDA"));
    if (!dados.formaPagamento1.isEmpty()) {
        doc.newLine();
        doc.print(0, margem + ReciboVendaRules::textoPagamento(dados.formaPagamento1));
    }
    if (!dados.formaPagamento2.isEmpty()) {
        doc.newLine();
        doc.print(0, margem + ReciboVendaRules::textoPagamento(dados.formaPagamento2));
    }
    // Feeds from whichever line was printed last, the total or a payment, and then ejects, so this
    // must stay at the end.
    doc.newLine(10);
    doc.eject();
    return doc;
}

} // namespace vendas
