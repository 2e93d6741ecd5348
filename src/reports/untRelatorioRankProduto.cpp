/*
 * Builds the parameter form of a product ranking and hands the choices to TfrmReportRankProduto.
 * The constructor adds an optional period, a group code, a quantity and an item type to the base
 * form. Printing stops if the codes fail their check; otherwise the fields go out as text and the
 * quantity as an int.
 */
#include "reports/untRelatorioRankProduto.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportRankProduto.h"

#include <QLineEdit>

#include <cmath>

TfrmRelatorioRankProduto::TfrmRelatorioRankProduto(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Rank de Produtos"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioRankProduto"));
    adicionarPeriodo(QStringLiteral("Período desejado (opcional)"));
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"),
                                         relatorios::Entidade::Grupo,
                                         QStringLiteral("Grupo de matéria prima não encontrado! Verifique."));
    auto *linha = new QWidget(this);
    qel::FormBuilder campos(linha);
    crrncedtQuantidade = campos.currency(QStringLiteral("crrncedtQuantidade"), QStringLiteral(",0"));
    // An untouched form asks for 50 products.
    crrncedtQuantidade->setValue(50.0);
    campos.add(QStringLiteral("Quant. Desejada"), crrncedtQuantidade);
    // The item type, unlabelled: "0" normal, "1" services, "2" all, other 'E'.
    edtTipo = campos.lineEdit(QStringLiteral("edtTipo"));
    edtTipo->setText(QStringLiteral("0"));
    campos.add(QString(), edtTipo);
    adicionar(linha);
}

void TfrmRelatorioRankProduto::imprimir()
{
    // The period is optional: no check here.
    if (!conferirCodigos())
        return;
    TfrmReportRankProduto relatorio(this);
    // lround goes to the nearest whole number: 49.6 is passed as 50, where the cast alone would
    // cut it to 49.
    relatorio.Imprimir(cmbedtCodigoGrupo->codigo->text(), edtTipo->text(), dtedtDataInicial->text(),
                       dtedtDataFinal->text(), static_cast<int>(std::lround(crrncedtQuantidade->value().toDouble())));
}
