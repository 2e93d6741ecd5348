/*
 * Looks up a sale or a service order by a typed number and opens what it finds, without closing
 * itself. The opener copies the user's rights into Direitos while the form is being set up, and
 * the radio buttons decide which of the two rights a click is checked against. A click then runs a
 * single lookup whose result type picks the next step: open the sale, open the order, let the user
 * pick among a customer's orders, or do nothing. After a click that runs to its end, the focus is
 * back in the number field.
 */
#include "sales/balcao/untPesquisaVendaOrdemServico.h"

#include "data/untDados.h"
#include "kit/search/AberturaDocumentos.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/GlyphButton.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vendas {

void AbrirPesquisaVendaOS(QWidget *parent, const DireitosPesquisaVendaOS &direitos)
{
    // The rights are copied in the setup callback. Direitos grants nothing until then, so a form
    // opened without this step would ignore its search button.
    qel::runModal<TfrmPesquisaVendaOrdemServico>(parent,
                                                 [&direitos](TfrmPesquisaVendaOrdemServico &f) { f.Direitos = direitos; });
}

} // namespace vendas

TfrmPesquisaVendaOrdemServico::TfrmPesquisaVendaOrdemServico(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmPesquisaVendaOrdemServico"));
    setWindowTitle(QStringLiteral("Pesquisa de Vendas e Ordem de Serviço"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons
    setEscapeAction(EscapeAction::Close);

    auto *grupo = new QGroupBox(QStringLiteral("Pesquisa de..."), this);
    grupo->setObjectName(QStringLiteral("rdgrpPesquisa"));
    rdbtnVenda = new QRadioButton(QStringLiteral("Venda"), grupo);
    rdbtnVenda->setObjectName(QStringLiteral("rdgrpPesquisa0"));
    rdbtnOrdemServico = new QRadioButton(QStringLiteral("Ordem Serviço"), grupo);
    rdbtnOrdemServico->setObjectName(QStringLiteral("rdgrpPesquisa1"));
    // Checked before the click handler is connected, so one choice holds from the start and
    // btbtnPesquisaClick can test the order button alone.
    rdbtnVenda->setChecked(true);
    auto *opcoes = new QButtonGroup(grupo);
    opcoes->addButton(rdbtnVenda, 0);
    opcoes->addButton(rdbtnOrdemServico, 1);
    auto *linhaOpcoes = new QHBoxLayout(grupo);
    linhaOpcoes->addWidget(rdbtnVenda);
    linhaOpcoes->addWidget(rdbtnOrdemServico);

    auto *rotulo = new QLabel(QStringLiteral("Informe o Nº "), this);
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(18); // a CNPJ with its mask
    rotulo->setBuddy(edtNumero);

    // Picture buttons without captions.
    btbtnPesquisa = new qel::GlyphButton(QString(), QStringLiteral("edit-find"), this);
    btbtnPesquisa->setObjectName(QStringLiteral("btbtnPesquisa"));
    btbtnPesquisa->setToolTip(QStringLiteral("Pesquisar"));
    btbtnFechar = new qel::GlyphButton(QString(), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    btbtnFechar->setToolTip(QStringLiteral("Fechar"));
    // Enter in a dialog presses an auto-default button; taking Fechar out of that role keeps Enter
    // from closing the form while a number is being typed.
    btbtnFechar->setAutoDefault(false);

    auto *linhaNumero = new QHBoxLayout;
    linhaNumero->addWidget(rotulo);
    linhaNumero->addWidget(edtNumero, 1);
    linhaNumero->addWidget(btbtnPesquisa);
    linhaNumero->addWidget(btbtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(linhaNumero);
    resize(430, 130);

    // idClicked comes from clicks and not from setChecked, so this moves the focus only after the
    // user picks an option.
    connect(opcoes, &QButtonGroup::idClicked, this, [this] { edtNumero->setFocus(); });
    connect(btbtnPesquisa, &QPushButton::clicked, this, qel::guarded([this] { btbtnPesquisaClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPesquisaVendaOrdemServico::~TfrmPesquisaVendaOrdemServico() = default;

void TfrmPesquisaVendaOrdemServico::btbtnPesquisaClick()
{
    using Tipo = vendas::DocumentoEncontrado::Tipo;
    // The chosen option selects the right to test. With Direitos.venda true and
    // Direitos.ordemServico false, Venda searches, while Ordem Serviço skips the lookup and just
    // returns to the field. A blank number is skipped the same way, without a message.
    const bool ordem = rdbtnOrdemServico->isChecked();
    const bool permitido = ordem ? Direitos.ordemServico : Direitos.venda;
    if (permitido && !edtNumero->text().trimmed().isEmpty()) {
        const vendas::DocumentoEncontrado achado = vendas::localizarDocumento(*Dados, ordem, edtNumero->text());
        switch (achado.tipo) {
        case Tipo::Venda: vendas::AbrirVenda(this, achado.numero); break;
        case Tipo::OrdemServico: vendas::AbrirOrdemServico(this, achado.numero); break;
        case Tipo::VariasOrdens: escolherOrdem(achado.cliente); break;
        case Tipo::Nenhum: break;
        }
    }
    edtNumero->setFocus();
}

// Runs when the lookup answers VariasOrdens. The list is narrowed to the customer through the
// CLIENTE parameter, and the code picked there is opened as an order.
void TfrmPesquisaVendaOrdemServico::escolherOrdem(qint64 cliente)
{
    using P = vendas::PesquisaOrdensCliente;
    QString escolhida;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        this,
        [cliente](TfrmPesquisaRapidaPadrao &f) {
            f.ConfigurarPesquisa(QString::fromUtf8(P::Titulo), QLatin1String(P::Tabela), QLatin1String(P::OrderBy),
                                 QLatin1String(P::Where), QLatin1String(P::CamposSelect),
                                 QLatin1String(P::CamposGrade), QString::fromUtf8(P::Titulos), P::NumColunas, 100,
                                 450, 100, 100, 60, 0, 0, 0, {{QStringLiteral("CLIENTE"), cliente}});
        },
        [&escolhida](TfrmPesquisaRapidaPadrao &f, int) { escolhida = f.RetornoCodigo; });
    // An empty or non-numeric code fails the conversion, so leaving the list without a choice
    // opens nothing.
    bool ok = false;
    const qint64 numero = escolhida.trimmed().toLongLong(&ok);
    if (ok)
        vendas::AbrirOrdemServico(this, numero);
}
