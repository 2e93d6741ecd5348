#include "reports/untRelatorioAniversariante.h"

#include "platform/format/DisplayFormat.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "reports/untReportAniversariante.h"
#include "util/untBiblioteca.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

QStringList meses()
{
    QStringList itens{QString()};
    for (int mes = 1; mes <= 12; ++mes)
        itens << NomeMes(mes, false);
    return itens;
}

} // namespace

TfrmRelatorioAniversariante::TfrmRelatorioAniversariante(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Listagem de Aniversariantes/Início de Contrato"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioAniversariante"));
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data Aniv./Início")},
                                1, QStringLiteral("Ordenar por..."));
    rdgrpExibirSomente =
        adicionarOpcoes(QStringLiteral("Exibir somente..."), QStringLiteral("rdgrpExibirSomente"),
                        {QStringLiteral("Todos"), QStringLiteral("Liberados"), QStringLiteral("Bloqueados")}, 0);
    rdgrpTipoListagem = adicionarOpcoes(QStringLiteral("Tipo de Listagem"), QStringLiteral("rdgrpTipoListagem"),
                                        {QStringLiteral("Contrato"), QStringLiteral("Aniversariantes")}, 0);
    rdgrpTipoCliente = adicionarOpcoes(QStringLiteral("Tipo de Cliente"), QStringLiteral("rdgrpTipoCliente"),
                                       {QStringLiteral("Contrato"), QStringLiteral("Avulso")}, 0);
    grpbxTipoCliente = static_cast<QGroupBox *>(rdgrpTipoCliente->button(0)->parentWidget());
    connect(rdgrpTipoListagem, &QButtonGroup::idClicked, this,
            [this](int id) { grpbxTipoCliente->setVisible(id == 0); });
    adicionarPeriodo();
    adicionar(new QLabel(QStringLiteral("OU"), this));
    cmbbxMesCliente = adicionarListaFixa(QStringLiteral("Mês :"), QStringLiteral("cmbbxMesCliente"), meses());
    setMinimumWidth(440);
}

void TfrmRelatorioAniversariante::imprimir()
{
    QDate inicial, final_;
    const QString mes = cmbbxMesCliente->currentText();
    const bool semData = qel::fmt::isBlankDate(dtedtDataInicial->text()) || qel::fmt::isBlankDate(dtedtDataFinal->text());
    if (semData) {
        if (mes.isEmpty()) {
            qel::msg::warning(QStringLiteral("Informe o período corretamente ou Mês desejado! Tecle <ENTER>"), this);
            dtedtDataInicial->setFocus();
            return;
        }
    } else {
        relatorios::Periodo periodo;
        if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo))
            return;
        inicial = periodo.inicial;
        final_ = periodo.final_;
    }
    const bool contrato = rdgrpTipoListagem->checkedId() == 0;
    TfrmReportAniversariante relatorio(this);
    relatorio.Imprimir(inicial, final_, QString::number(rdgrpOrdem->checkedId()),
                       QString::number(rdgrpExibirSomente->checkedId()),
                       contrato ? QStringLiteral("Contratos") : QStringLiteral("Aniversariantes"),
                       contrato ? rdgrpTipoCliente->checkedId() : -1, rdgrpTipoListagem->checkedId(), mes);
}
