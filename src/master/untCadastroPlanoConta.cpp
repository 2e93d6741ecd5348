#include "master/untCadastroPlanoConta.h"

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "master/PlanoContaRules.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr char kMascaraConta[] = "99.999;1;_";

} // namespace

TfrmCadastroPlanoConta::TfrmCadastroPlanoConta(QWidget *parent)
    : CadastroBase({search::Entidade::PlanoConta, QStringLiteral("Cadastro de Plano de Contas"),
                    cadastro::CodigoCadastro::Digitado, QStringLiteral("&Código"), QString::fromLatin1(kMascaraConta),
                    QStringLiteral("ID_PLANO_CONTA")},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroPlanoConta"));
    edtNome = maiusculas(QStringLiteral("edtNome"), QStringLiteral("DESCRICAO_PLANO"), QStringLiteral("&Descrição"), 3);
    novaLinha();

    iniciarGrupo(QStringLiteral("Agrupar por..."), 3, QStringLiteral("grpbxContaMaster"));
    contaMaster = pesquisa(search::Entidade::PlanoConta, QStringLiteral("cmbedtCodigoContaMaster"),
                           QStringLiteral("COD_CONTA_MASTER"), QStringLiteral("C&ódigo"),
                           QStringLiteral("EdtNomeContaMaster"), QStringLiteral("Descrição da Conta"), 2,
                           search::Perfil::ContaMestre, QString::fromLatin1(kMascaraConta));
    contaMaster->focoEncontrado = btbtnIncluir;
    cmbedtCodigoContaMaster = contaMaster->codigo;
    EdtNomeContaMaster = contaMaster->descricao;
    findChild<QLabel *>(QStringLiteral("lblEdtNomeContaMaster"))->setObjectName(QStringLiteral("lblNomeContaMaster"));
    terminarGrupo();
    novaLinha();

    iniciarGrupo(QStringLiteral("Tipo de Conta"), 1, QStringLiteral("grpbxTipoConta"));
    chckbxReceita = layoutAtual().checkBox(QStringLiteral("chckbxReceita"), QStringLiteral("Receita"));
    chckbxReceita->setChecked(true);
    layoutAtual().addControl(chckbxReceita);
    novaLinha();
    chckbxDespesa = layoutAtual().checkBox(QStringLiteral("chckbxDespesa"), QStringLiteral("Despesa"));
    layoutAtual().addControl(chckbxDespesa);
    terminarGrupo();

    iniciarGrupo(QStringLiteral("Tipo de Lançamento"), 2, QStringLiteral("grpbxTipoLancamento"));
    edtTipoLancamento = maiusculas(QStringLiteral("edtTipoLancamento"), QStringLiteral("TIPO_LANCAMENTO"), {});
    edtTipoLancamento->setMaxLength(1);
    edtTipoLancamento->setMaximumWidth(40);
    int coluna = 1;
    for (const planoconta::TipoLancamento &tipo : planoconta::tiposLancamento()) {
        if (coluna == 3) {
            novaLinha();
            layoutAtual().skip();
            coluna = 1;
        }
        nota(QStringLiteral("lblTipoLancamento") + tipo.letra, tipo.letra + QStringLiteral(" - ") + tipo.legenda);
        ++coluna;
    }
    terminarGrupo();
    novaLinha();

    chckbxCaixa = marca(QStringLiteral("chckbxCaixa"), QStringLiteral("CAIXA"),
                        QStringLiteral("Lançamento direto para o caixa?"));

    for (QCheckBox *caixa : {chckbxReceita, chckbxDespesa}) {
        // Released by mouse or space bar: clicked comes after the box changed.
        connect(caixa, &QCheckBox::clicked, this, [this, caixa] { ajustarTipoConta(caixa); });
        caixa->installEventFilter(this);
    }
    edtTipoLancamento->installEventFilter(this);
}

TfrmCadastroPlanoConta::~TfrmCadastroPlanoConta()
{
    for (QObject *o : std::initializer_list<QObject *>{chckbxReceita, chckbxDespesa, edtTipoLancamento})
        o->removeEventFilter(this);
}

void TfrmCadastroPlanoConta::ajustarTipoConta(QCheckBox *caixa)
{
    const planoconta::TipoConta par = planoconta::ajustarPar({chckbxReceita->isChecked(), chckbxDespesa->isChecked()},
                                                             caixa == chckbxReceita);
    chckbxReceita->setChecked(par.receita);
    chckbxDespesa->setChecked(par.despesa);
}

void TfrmCadastroPlanoConta::conferirTipoLancamento()
{
    if (planoconta::tipoLancamentoAceito(edtTipoLancamento->text()))
        return;
    edtTipoLancamento->clear();
    edtTipoLancamento->setFocus();
}

bool TfrmCadastroPlanoConta::eventFilter(QObject *watched, QEvent *event)
{
    if (qel::leavesField(event)) {
        if (watched == chckbxReceita || watched == chckbxDespesa)
            ajustarTipoConta(static_cast<QCheckBox *>(watched));
        else if (watched == edtTipoLancamento)
            conferirTipoLancamento();
    }
    return CadastroBase::eventFilter(watched, event);
}

void TfrmCadastroPlanoConta::aoCarregar()
{
    const planoconta::TipoConta tipo =
        planoconta::tipoContaDe(cadeia().fieldByName(QStringLiteral("TIPO_CONTA")).asString());
    chckbxReceita->setChecked(tipo.receita);
    chckbxDespesa->setChecked(tipo.despesa);
}

bool TfrmCadastroPlanoConta::conferir()
{
    if (planoconta::codigoEmBranco(mskedtCodigo->text()) || edtNome->text().trimmed().isEmpty()) {
        mskedtCodigo->setFocus();
        return false;
    }
    return true;
}

void TfrmCadastroPlanoConta::aoGravar(ds::ClientDataSet &dataSet)
{
    const QString tipo =
        planoconta::tipoContaDe(planoconta::TipoConta{chckbxReceita->isChecked(), chckbxDespesa->isChecked()});
    if (!tipo.isEmpty())
        dataSet.fieldByName(QStringLiteral("TIPO_CONTA")).setValue(tipo);
}
