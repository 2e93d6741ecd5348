/*
 * Asks for the filters of the customer listing and starts it. The customer edit has its own
 * look-up, which accepts a code or a document and puts the customer's code in its place. Printing
 * repeats that look-up, so the report gets either a blank text or the code of a customer that was
 * found.
 */
#include "reports/untRelatorioCliente.h"

#include "data/untDados.h"
#include "kit/search/LocalizaCliente.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportListagemCadastroCliente.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmRelatorioCliente::TfrmRelatorioCliente(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Listagem Geral de Clientes"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioCliente"));
    cmbedtCodigoCliente = &adicionarCodigo(QStringLiteral("Código/CNPJ/CPF"), QStringLiteral("cmbedtCodigoCliente"),
                                           relatorios::Entidade::Cliente);
    cmbedtCodigoCliente->codigo->setToolTip(QStringLiteral("Deixe em branco para imprimir todos."));
    // This look-up also takes a document: it replaces the frame's.
    cmbedtCodigoCliente->consultarAoSair = false;
    // Runs in place of the look-up switched off above; with both active, a typed document would
    // also be tried by the frame's own search.
    qel::onLeave(cmbedtCodigoCliente->codigo, [this] { cmbedtCodigoClienteExit(); });
    rdgrpExibirTudo = adicionarOpcoes(QStringLiteral("Exibir todos os dados?"), QStringLiteral("rdgrpExibirTudo"),
                                      {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Código,Nome e Cidade")},
                                      1);
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Nome")}, 1, QStringLiteral("Ordenar por..."));
    rdgrpExibirSomente =
        adicionarOpcoes(QStringLiteral("Exibir somente..."), QStringLiteral("rdgrpExibirSomente"),
                        {QStringLiteral("Todos"), QStringLiteral("Liberados"), QStringLiteral("Bloqueados")}, 0);
    auto *cidade = new QGroupBox(QStringLiteral("Informe o nome da Cidade ou parte do nome"), this);
    edtNomeCidade = new QLineEdit(cidade);
    edtNomeCidade->setObjectName(QStringLiteral("edtNomeCidade"));
    edtNomeCidade->setMaxLength(60); // CIDADE_CLI
    (new QVBoxLayout(cidade))->addWidget(edtNomeCidade);
    adicionar(cidade);
    setMinimumWidth(440);
}

// Returns false just when a text was typed and no customer matches it. A blank edit gives true,
// because blank means all customers.
bool TfrmRelatorioCliente::cmbedtCodigoClienteExit()
{
    // Cleared before the search, so a failed or blank look-up can't leave the name of the previous
    // customer beside the code.
    cmbedtCodigoCliente->descricao->clear();
    if (cmbedtCodigoCliente->codigo->isBlank())
        return true;
    const std::optional<search::ClienteLocalizado> achado =
        search::localizarCliente(Dados->Conexao, cmbedtCodigoCliente->codigo->text());
    if (!achado) {
        qel::msg::warning(QStringLiteral("Cliente não encontrado! Informe corretamente."), this);
        cmbedtCodigoCliente->codigo->setFocus();
        return false;
    }
    // The document gives way to the customer's code, which is what imprimir sends and what a
    // repeated look-up will start from.
    cmbedtCodigoCliente->codigo->setText(QString::number(achado->codigo));
    cmbedtCodigoCliente->descricao->setText(achado->nome);
    return true;
}

void TfrmRelatorioCliente::imprimir()
{
    // A document still in the edit (Enter pressed on it) is looked up first.
    if (!cmbedtCodigoClienteExit())
        return;
    TfrmReportListagemCadastroCliente relatorio(this);
    // The three choices travel as digits in text form: with the defaults, order 1, show-all 1 and
    // status 0.
    relatorio.Imprimir(cmbedtCodigoCliente->codigo->text().trimmed(), QString::number(rdgrpOrdem->checkedId()),
                       QString::number(rdgrpExibirTudo->checkedId()), QString::number(rdgrpExibirSomente->checkedId()),
                       edtNomeCidade->text());
}
