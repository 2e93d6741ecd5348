/*
 * Collects a required period and an optional customer, then prints the services through a template
 * file. One constant names the template and its data source, so printing and editing work on the
 * same file. The query is built only after the period and the code have passed their checks, and
 * m_linhas, a member of the form, is handed over with it.
 */
#include "reports/untRelatorioServicoCliente.h"

#include "data/untDados.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/RelatorioPeriodoModelo.h"

#include <QPushButton>

using namespace relatorios;

namespace {

const ModeloPeriodo kModelo{QStringLiteral("RelServicoCliente.fr3"), QStringLiteral("frxDBServicoCliente")};

} // namespace

TfrmRelatorioServicoCliente::TfrmRelatorioServicoCliente(QWidget *parent)
    : TfrmRelatorioBase(QStringLiteral("Listagem de Serviços por Cliente"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioServicoCliente"));
    // Only the system menu among the border icons.
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    adicionarPeriodo(QStringLiteral("Período desejado (obrigatório)"), QStringLiteral("De"), QStringLiteral("até"));
    cliente = &adicionarCodigoGrupo(QStringLiteral("Selecione o Cliente - Deixe em branco para imprimir todos."),
                                    QStringLiteral("Código/CNPJ/CPF"), QStringLiteral("Nome do Cliente"),
                                    QStringLiteral("cmbedtCodigoCliente"), Entidade::Cliente);
    // Names the customer's document column for the lookup, in line with the CNPJ and CPF in the
    // field's caption.
    cliente->consulta.documento = QStringLiteral("CGCCPF_CLI");
    btbtnImprimir->setText(QStringLiteral("     Imprimir"));
    oferecerEdicao([this] { editarRelatorio(); });
}

void TfrmRelatorioServicoCliente::editarRelatorio()
{
    modelos::editar(kModelo.arquivo, this);
}

void TfrmRelatorioServicoCliente::imprimir()
{
    Periodo periodo;
    // The || stops at the first failed check, so the code is not tested while the period is
    // refused, and periodo is read below only once it has been accepted.
    if (!conferirPeriodo(TipoPeriodo::ComMensagem, &periodo, QStringLiteral("Informe o período corretamente! Tecle <ENTER>."))
        || !conferirCodigos())
        return;
    imprimirModeloPeriodo(kModelo, consultaServicoCliente(cliente->codigo->text(), periodo.inicial, periodo.final_),
                          QStringLiteral("Período : %1 até %2").arg(dtedtDataInicial->text(), dtedtDataFinal->text()),
                          m_linhas, this);
}
