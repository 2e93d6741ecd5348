/*
 * Serves two reports from one form: a comparison of two months and a listing by product. The
 * constructor builds the two month and year pairs through the helper mes(), then the shared code
 * fields and a second button. showEvent fills in the years. imprimir sends the months, the codes
 * and the item type, while porProduto sends the codes alone.
 */
#include "reports/untRelatorioLucroEstatistico.h"

#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportLucroEstatistico.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

using relatorios::Entidade;

TfrmRelatorioLucroEstatistico::TfrmRelatorioLucroEstatistico(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Lucro Estatístico"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioLucroEstatistico"));
    // mes() stores the new widgets through the addresses passed here, so these four members hold
    // nothing usable until both calls have run.
    mes(QStringLiteral("Selecioneo o Mês e Ano desejado (Obrigatório)"), &cmbbxMesAtual, &mskedtAnoAtual,
        QStringLiteral("cmbbxMesAtual"), QStringLiteral("mskedtAnoAtual"));
    mes(QStringLiteral("Selecione o Mês e Ano a Comparar (Obrigatório)"), &cmbbxMesDesejado, &mskedtAnoDesejado,
        QStringLiteral("cmbbxMesDesejado"), QStringLiteral("mskedtAnoDesejado"));
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Selecione o Fornecedor Desejado"),
                                              QStringLiteral("cmbedtCodigoFornecedor"), Entidade::Fornecedor,
                                              QStringLiteral("Fornecedor não encontrado! Verifique."));
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Selecione o Produto Desejado"),
                                           QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Selecione o Grupo Desejado"), QStringLiteral("cmbedtCodigoGrupo"),
                                         Entidade::Grupo, QStringLiteral("Grupo do produto não encontrado! Verifique."));
    edtTipo = adicionarTipoItem();
    // The button inherited from the base is relabelled for the comparison, and the added one runs
    // porProduto, so each report has its own button.
    btbtnImprimir->setText(QStringLiteral("Comparativo"));
    BitBtn1 = adicionarBotao(QStringLiteral("BitBtn1"), QStringLiteral("Por Produto"), [this] { porProduto(); });
}

// Builds one titled box with a month list and a year field and returns both through the double
// pointers. Inside the body `mes` means the parameter, not this method.
void TfrmRelatorioLucroEstatistico::mes(const QString &titulo, QComboBox **mes, qel::MaskEdit **ano,
                                        const QString &nomeMes, const QString &nomeAno)
{
    auto *caixa = new QGroupBox(titulo, this);
    qel::FormBuilder campos(caixa);
    *mes = campos.comboBox(nomeMes,
                           {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                            QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                            QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                            QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")},
                           false);
    *ano = campos.maskEdit(nomeAno, QStringLiteral("9999;1; "));
    campos.add(QStringLiteral("Mês :"), *mes);
    campos.add(QStringLiteral("Ano :"), *ano);
    // The box joins the form only after both fields are in it; the order of the calls in the
    // constructor is the order in which the boxes are added.
    adicionar(caixa);
}

void TfrmRelatorioLucroEstatistico::showEvent(QShowEvent *event)
{
    relatorios::TfrmRelatorioBase::showEvent(event);
    // Qt marks as spontaneous the show events that come from the window system, such as restoring
    // a minimized window. Skipping them keeps the years the user typed, while a show made by the
    // program sets them again.
    if (event->spontaneous())
        return;
    const QString ano = QString::number(QDate::currentDate().year());
    // Both pairs start at the same year: during 2024 both fields read 2024. The months are left as
    // they were.
    mskedtAnoAtual->setText(ano);
    mskedtAnoDesejado->setText(ano);
}

void TfrmRelatorioLucroEstatistico::imprimir()
{
    TfrmReportLucroEstatistico relatorio(this);
    // List positions count from 0 and the report gets months from 1: index 0 gives "1" and index
    // 11 gives "12". With no month selected Qt's index is -1, which gives "0". The first pair is
    // the current month, the second the one to compare with.
    relatorio.ImprimirComparativo(QString::number(cmbbxMesAtual->currentIndex() + 1), mskedtAnoAtual->text(),
                                  QString::number(cmbbxMesDesejado->currentIndex() + 1), mskedtAnoDesejado->text(),
                                  cmbedtCodigoFornecedor->codigo->text(), cmbedtCodigoProduto->codigo->text(),
                                  cmbedtCodigoGrupo->codigo->text(), edtTipo->text());
}

void TfrmRelatorioLucroEstatistico::porProduto()
{
    TfrmReportLucroEstatistico relatorio(this);
    // The codes keep the order used by the comparison: supplier, product, group. The months, years
    // and item type have no effect on this report.
    relatorio.ImprimirPorProduto(cmbedtCodigoFornecedor->codigo->text(), cmbedtCodigoProduto->codigo->text(),
                                 cmbedtCodigoGrupo->codigo->text());
}
