#include "reports/untRelatorioOrdemServico.h"

#include "data/untDados.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace relatorios;

namespace {

const QString kPeriodoComPonto = QStringLiteral("Informe o período corretamente! Tecle <ENTER>.");

QWidget *caixa(QButtonGroup *grupo)
{
    return grupo->button(0)->parentWidget();
}

QString marcado(const QButtonGroup *grupo)
{
    const QAbstractButton *botao = grupo->checkedButton();
    return botao ? botao->text() : QString();
}

cadastro::FonteLista veiculo(const char *coluna)
{
    const QString c = QString::fromLatin1(coluna);
    return {QStringLiteral("Select DISTINCT %1 from VEICULO ORDER BY %1").arg(c), c, c, {}};
}

} // namespace

TfrmRelatorioOrdemServico::TfrmRelatorioOrdemServico(QWidget *parent)
    : TfrmRelatorioBase(QStringLiteral("Relatório Ordem de Serviço"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioOrdemServico"));
    adicionarPeriodo(QStringLiteral("Período desejado (obrigatório)"), QStringLiteral("De"), QStringLiteral("até"));
    rdgrpStatus = adicionarOpcoes(QStringLiteral("Status da OS"), QStringLiteral("rdgrpStatus"),
                                  {QStringLiteral("Todas"), QStringLiteral("Aberta"), QStringLiteral("Finalizada"),
                                   QStringLiteral("Orçamento")},
                                  0, 2);
    chckbxVenda = adicionarMarca(QStringLiteral("chckbxVenda"), QStringLiteral("Exibir também as vendas ?"));

    auto *linhaAvulsa = new QWidget(this);
    auto *layoutAvulsa = new QHBoxLayout(linhaAvulsa);
    layoutAvulsa->setContentsMargins(0, 0, 0, 0);
    cmbbxTipoOS = qel::FormBuilder::comboBox(linhaAvulsa, QStringLiteral("cmbbxTipoOS"),
                                             {QStringLiteral("NÃO"), QStringLiteral("SIM"), QStringLiteral("TODAS")}, false);
    cmbbxTipoOS->setCurrentIndex(2);
    auto *rotuloAvulsa = new QLabel(QStringLiteral("O.S. Avulsa"), linhaAvulsa);
    rotuloAvulsa->setBuddy(cmbbxTipoOS);
    layoutAvulsa->addWidget(rotuloAvulsa);
    layoutAvulsa->addWidget(cmbbxTipoOS);
    layoutAvulsa->addStretch();
    adicionar(linhaAvulsa);

    cliente = &adicionarCodigoGrupo(QStringLiteral("Selecione o Cliente desejado (Opcional)"),
                                    QStringLiteral("Código/CNPJ/CPF"), QStringLiteral("Nome do Cliente"),
                                    QStringLiteral("cmbedtCodigoCliente"), Entidade::Cliente);
    cliente->consulta.documento = QStringLiteral("CGCCPF_CLI");
    cliente->perfil.larguras = {80, 350, 200, 240, 120, 120, 0, 0};
    cmbbxEquipamento = adicionarLista(QStringLiteral("Selecione o Equipamento desejado (Opcional)"),
                                      QStringLiteral("grpbxEquipamento"), QStringLiteral("cmbbxEquipamento"),
                                      veiculo("DESCRICAO"), true);
    cmbbxModelo = adicionarLista(QStringLiteral("Selecione o Modelo desejado (Opcional)"), QStringLiteral("grpbxModelo"),
                                 QStringLiteral("cmbbxModelo"), veiculo("MODELO"), true);
    cmbbxMarca = adicionarLista(QStringLiteral("Selecione a Marca desejada (Opcional)"), QStringLiteral("grpbxMarca"),
                                QStringLiteral("cmbbxMarca"), veiculo("MARCA"), true);
    novaColuna();
    rdgrpProdutoServico = adicionarOpcoes(QStringLiteral("Relatório por Produto/Serviço"),
                                          QStringLiteral("rdgrpProdutoServico"),
                                          {QStringLiteral("Produtos"), QStringLiteral("Serviços"),
                                           QStringLiteral("Serviços de Terceiros"), QStringLiteral("Locomoção")},
                                          0, 2);
    grupo = &adicionarCodigoGrupo(QStringLiteral("Selecione o Grupo desejado "), QStringLiteral("Código"),
                                  QStringLiteral("Descrição"), QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo,
                                  QStringLiteral("Grupo não encontrado! Verifique."));
    grupo->descricao->setObjectName(QStringLiteral("edtDescricaoGrupo"));
    grupo->perfil.titulos = QStringLiteral("Código, Descrição");
    funcionario = &adicionarCodigoGrupo(QStringLiteral("Selecione o Funcionário desejado "), QStringLiteral("Código"),
                                        QStringLiteral("Nome do Funcionário"), QStringLiteral("cmbedtCodigoFunc"),
                                        Entidade::Funcionario, QStringLiteral("Funcionáro não encontrado! Verifique."));
    funcionario->perfil.larguras = {80, 440, 350, 0, 0, 0, 0, 0};
    servico = &adicionarCodigoGrupo(QStringLiteral("Selecione o Serviço desejado "), QStringLiteral("Código"),
                                    QStringLiteral("Descrição"), QStringLiteral("cmbbxCodigoServico"), Entidade::Servico,
                                    QStringLiteral("Serviço não encontrado! Verifique."));
    servico->descricao->setObjectName(QStringLiteral("edtDescricaoServico"));
    servico->perfil.titulos = QStringLiteral("Código, Referência, Descrição");
    servico->perfil.larguras = {80, 150, 440, 0, 0, 0, 0, 0};
    rdgrpTipoRelatorio = adicionarOpcoes(QStringLiteral("Tipo de Relatório"), QStringLiteral("rdgrpTipoRelatorio"),
                                         {QStringLiteral("Resumido"), QStringLiteral("Detalhado"),
                                          QStringLiteral("Produto/Serviço/Locomoção")},
                                         0);
    rdgrpAgrupar = adicionarOpcoes(QStringLiteral("Agrupar por..."), QStringLiteral("rdgrpAgrupar"),
                                   {QStringLiteral("Não Agrupar"), QStringLiteral("Grupo")}, 0);
    rdgrpOrdenar = adicionarOpcoes(QStringLiteral("Ordenar por"), QStringLiteral("rdgrpOrdenar"),
                                   {QStringLiteral("Número OS"), QStringLiteral("Data Emissão"),
                                    QStringLiteral("Data Entrega"), QStringLiteral("Nome do Cliente")},
                                   0, 2);
    caixa(rdgrpProdutoServico)->setEnabled(false);
    caixa(rdgrpAgrupar)->setEnabled(false);
    connect(rdgrpTipoRelatorio, &QButtonGroup::idClicked, this, [this] { aplicarRegras(); });
    connect(rdgrpProdutoServico, &QButtonGroup::idClicked, this, [this](int item) {
        if (item != int(os::Item::Produtos))
            rdgrpAgrupar->button(0)->setChecked(true);
        caixa(rdgrpAgrupar)->setEnabled(item == int(os::Item::Produtos));
    });
    oferecerEdicao([this] { editarRelatorio(); });
}

void TfrmRelatorioOrdemServico::aplicarRegras()
{
    const auto tipo = os::Tipo(rdgrpTipoRelatorio->checkedId());
    caixa(rdgrpOrdenar)->setEnabled(tipo == os::Tipo::Resumido);
    const bool porItem = tipo == os::Tipo::ProdutoServico;
    caixa(rdgrpProdutoServico)->setEnabled(porItem);
    caixa(rdgrpAgrupar)->setEnabled(porItem);
    if (!porItem)
        rdgrpAgrupar->button(0)->setChecked(true);
}

os::Filtros TfrmRelatorioOrdemServico::filtros() const
{
    os::Filtros f;
    f.tipo = os::Tipo(rdgrpTipoRelatorio->checkedId());
    f.item = os::Item(rdgrpProdutoServico->checkedId());
    f.porGrupo = rdgrpAgrupar->checkedId() != 0;
    f.status = os::Status(rdgrpStatus->checkedId());
    f.vendas = chckbxVenda->isChecked();
    f.avulsa = os::Avulsa(cmbbxTipoOS->currentIndex());
    f.ordem = os::Ordem(rdgrpOrdenar->checkedId());
    f.cliente = cliente->codigo->text();
    f.equipamento = cmbbxEquipamento->currentText();
    f.modelo = cmbbxModelo->currentText();
    f.marca = cmbbxMarca->currentText();
    f.grupo = grupo->codigo->text();
    f.funcionario = funcionario->codigo->text();
    f.servico = servico->codigo->text();
    return f;
}

os::Valores TfrmRelatorioOrdemServico::valores() const
{
    os::Valores v;
    v.ordem = marcado(rdgrpOrdenar);
    v.periodo = QStringLiteral("Período : %1 até %2").arg(dtedtDataInicial->text(), dtedtDataFinal->text());
    v.funcionario = funcionario->descricao->text();
    v.titulo = os::escolher(filtros()).titulo;
    v.tipo = marcado(rdgrpTipoRelatorio);
    return v;
}

void TfrmRelatorioOrdemServico::editarRelatorio()
{
    modelos::editar(os::escolher(filtros()).arquivo, this);
}

void TfrmRelatorioOrdemServico::imprimir()
{
    Periodo periodo;
    if (!conferirPeriodo(TipoPeriodo::ComMensagem, &periodo, kPeriodoComPonto) || !conferirCodigos())
        return;
    os::Filtros f = filtros();
    f.inicial = periodo.inicial;
    f.final_ = periodo.final_;
    const os::Escolha escolha = os::escolher(f);
    lerLinhas(Dados->Conexao, os::montar(f), m_linhas, os::campos(f));
    os::Valores v = valores();
    v.fantasia = nomeFantasia(Dados->Conexao);
    auto relatorio = modelos::carregar(escolha.arquivo);
    relatorio->addDataset(escolha.conjunto, &m_linhas);
    relatorio->setValueRequest([v](const QString &nome) { return os::valor(v, nome); });
    qel::report::showOfferingEdit(*relatorio, this, modelos::oferta(escolha.arquivo));
}
