#include "reports/untRelatorioOrcamentoVendedor.h"

#include "data/untDados.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/RelatorioPeriodoModelo.h"

#include <QLineEdit>

using namespace relatorios;

namespace {

const ModeloPeriodo kModelo{QStringLiteral("RelVendasVendedor.fr3"), QStringLiteral("frxDBVendaVendedor")};

} // namespace

TfrmRelatorioOrcamentoVendedor::TfrmRelatorioOrcamentoVendedor(QWidget *parent)
    : TfrmRelatorioBase(QStringLiteral("Relatório de Vendas por Vendedor"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioOrcamentoVendedor"));
    // No border icons: it closes only with "Fechar".
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    adicionarPeriodo(QStringLiteral("Período desejado (obrigatório)"), QStringLiteral("De"), QStringLiteral("até"));
    vendedor = &adicionarCodigoGrupo(QStringLiteral("Selecione o Vendedor desejado"), QStringLiteral("Código"),
                                     QStringLiteral("Nome do Vendedor"), QStringLiteral("cmbedtCodigoVendedor"),
                                     Entidade::Funcionario);
    vendedor->perfil.titulo = QStringLiteral("Vendedores");
    vendedor->perfil.campos = QStringLiteral("ID_FUNCIONARIO, NOME_FUNCIONARIO");
    vendedor->perfil.titulos = QStringLiteral("Código,Nome do Vendedor");
    vendedor->perfil.numColunas = 2;
    vendedor->perfil.larguras = {100, 550, 0, 0, 0, 0, 0, 0};
    oferecerEdicao([this] { editarRelatorio(); });
}

void TfrmRelatorioOrcamentoVendedor::editarRelatorio()
{
    modelos::editar(kModelo.arquivo, this);
}

void TfrmRelatorioOrcamentoVendedor::imprimir()
{
    Periodo periodo;
    if (!conferirPeriodo(TipoPeriodo::ComMensagem, &periodo, QString::fromUtf8(kMsgPeriodo)) || !conferirCodigos())
        return;
    imprimirModeloPeriodo(kModelo, consultaVendasVendedor(vendedor->codigo->text(), periodo.inicial, periodo.final_),
                          QStringLiteral("Período : %1 até %2").arg(dtedtDataInicial->text(), dtedtDataFinal->text()),
                          m_linhas, this);
}
