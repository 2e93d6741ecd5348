/*
 * Lists the titles of one side, receivable or payable, with four totals, and hands entry, change,
 * deletion and settlement to a modal editor. The list is loaded by AbrirConsulta, first from
 * showEvent and then after a status choice, a period click, an editor call or a cancelled
 * settlement. The handlers leave their wishes in shared members: the status condition, the
 * remembered title number and the caption of the period button, which doubles as the filter's
 * on/off state. AbrirConsulta turns these into conditions, loads the rows, sums them and restores
 * the current row.
 */
#include "finance/ControleTitulos.h"

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/Titulos.h"
#include "finance/untLancamentoContaPagar.h"
#include "finance/untLancamentoContaReceber.h"
#include "kit/search/GradePesquisa.h"
#include "kit/search/PesquisaAvancada.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace financeiro {

namespace {

// These two captions are compared as well as shown: AbrirConsulta reads the button text to decide
// whether to apply or drop the period. They must stay different from each other, and the button
// must carry no third text.
const QString kFiltrar = QStringLiteral("Filtrar");
const QString kRemoverFiltro = QStringLiteral("Remover Filtro");

// NR_DUPLICATA has to stay first because the constructor hides column 0. Its value is still needed
// there to identify the current title.
QList<search::ColunaGrade> colunas(Lado lado)
{
    const QString moeda = QStringLiteral("#,0.00");
    QList<search::ColunaGrade> c = {
        {QStringLiteral("NR_DUPLICATA"), QStringLiteral("Nr. Duplicata"), 0},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
    };
    // The supplier column shifts everything after it by one: VALOR is column 4 for receivables and
    // 5 for payables. Any fixed column index past 1 therefore means different fields on the two
    // sides.
    if (lado == Lado::Pagar)
        c.append({QStringLiteral("NOME_FOR"), QStringLiteral("Fornecedor"), 180});
    c.append({
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 110},
        {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Data Venc."), 80},
        {QStringLiteral("VALOR"), QStringLiteral("Valor a Pagar"), 90, moeda},
        {QStringLiteral("DATA_PAG"), QStringLiteral("Data Pag."), 80},
        {QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago"), 90, moeda},
        {QStringLiteral("VALOR_RESTANTE"), QStringLiteral("Resta Pagar"), 90, moeda},
        {QStringLiteral("TOTAL_JUROS"), QStringLiteral("Juros Pago"), 80, moeda},
        {QStringLiteral("TOTAL_PAGO"), QStringLiteral("Total Pago"), 90, moeda},
        {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 80, moeda},
    });
    return c;
}

qel::CurrencyEdit *total(QWidget *pai, const char *nome)
{
    auto *e = qel::FormBuilder::currency(pai, QString::fromLatin1(nome), QStringLiteral("#,0.00"));
    e->setReadOnly(true);
    // Without a focus policy the Tab key skips the totals; AbrirConsulta still writes them with
    // setValue.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

ControleTitulos::ControleTitulos(Lado lado, QWidget *parent)
    : qel::QelForm(parent)
    , m_lado(lado)
{
    setWindowTitle(lado == Lado::Receber ? QStringLiteral("Controle de Contas a Receber")
                                         : QStringLiteral("Controle de Contas a Pagar"));
    // CustomizeWindowHint drops the default title bar buttons, leaving just the title, so
    // btbtnFechar is the visible way out. The flags are set before the first show because changing
    // them on a visible window hides it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    dbgrdDados = new qel::DataGrid(this);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    m_grade = new search::GradePesquisa(dbgrdDados, colunas(lado), this);
    dbgrdDados->setColumnHidden(0, true);

    // edtTextoPesquisa and btbtnPesquisar are handed over here and set nowhere else in this
    // constructor, so this call must come before the connect that uses them.
    grpbxPesquisa = search::grupoPesquisarPor(this, *m_grade, edtTextoPesquisa, btbtnPesquisar);

    auto *exibe = new QGroupBox(QStringLiteral("Exibir Somente..."), this);
    exibe->setObjectName(QStringLiteral("rdgrpExibe"));
    rdgrpExibe = qel::FormBuilder::radioGroup(
        exibe, QStringLiteral("rdgrpExibe"),
        {QStringLiteral("Todas"), QStringLiteral("Em Aberto"), QStringLiteral("Pago"), QStringLiteral("Parcial")},
        Qt::Horizontal);
    // The group reports idClicked for user clicks only, so this initial choice starts no query;
    // the first one waits for showEvent.
    rdgrpExibe->button(0)->setChecked(true);

    auto *filtro = new QGroupBox(QStringLiteral("Filtrar Contas (Vencimento)"), this);
    filtro->setObjectName(QStringLiteral("grpbxFiltro"));
    dtedtDataInicial = qel::FormBuilder::date(filtro, QStringLiteral("dtedtDataInicial"));
    dtedtDataFinal = qel::FormBuilder::date(filtro, QStringLiteral("dtedtDataFinal"));
    // Starts with the "Filtrar" caption, meaning that no period is applied yet.
    btbtnFiltro = qel::namedButton(filtro, "btbtnFiltro", kFiltrar, "view-filter");
    {
        auto *l = new QHBoxLayout(filtro);
        l->addWidget(new QLabel(QStringLiteral("Data Inícial"), filtro));
        l->addWidget(dtedtDataInicial);
        l->addWidget(new QLabel(QStringLiteral("até"), filtro));
        l->addWidget(new QLabel(QStringLiteral("Data Final"), filtro));
        l->addWidget(dtedtDataFinal);
        l->addWidget(btbtnFiltro);
    }

    auto *rodape = new QHBoxLayout;
    crrncedtTotalPagar = total(this, "crrncedtTotalPagar");
    crrncedtTotalPago = total(this, "crrncedtTotalPago");
    crrncedtTotalRestante = total(this, "crrncedtTotalRestante");
    crrncedtTotalParcial = total(this, "crrncedtTotalParcial");
    for (auto [rotulo, edit] : {std::pair{"Total a Pagar", crrncedtTotalPagar}, {"Total Pago", crrncedtTotalPago},
                                {"Total Restante", crrncedtTotalRestante}, {"Total Parcial", crrncedtTotalParcial}}) {
        rodape->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        rodape->addWidget(edit);
    }

    auto *botoes = new QHBoxLayout;
    btbtnFechar = qel::namedButton(this, "btbtnFechar", QStringLiteral("&Fechar"), "window-close");
    btbtnIncluir = qel::namedButton(this, "btbtnIncluir", QStringLiteral("&Incluir"), "list-add");
    btbtnAlterar = qel::namedButton(this, "btbtnAlterar", QStringLiteral("&Alterar"), "document-edit");
    btbtnExcluir = qel::namedButton(this, "btbtnExcluir", QStringLiteral("&Excluir"), "list-remove");
    btbtnBaixar = qel::namedButton(this, "btbtnBaixar", QStringLiteral("&Baixar Conta"), "dialog-ok-apply");
    btbtnCancelaBaixa = qel::namedButton(this, "btbtnCancelaBaixa", QStringLiteral("&Cancelar Baixa"), "edit-undo");
    for (QPushButton *b : {btbtnFechar, btbtnIncluir, btbtnAlterar, btbtnExcluir, btbtnBaixar, btbtnCancelaBaixa})
        botoes->addWidget(b);

    auto *topo = new QHBoxLayout;
    topo->addWidget(grpbxPesquisa, 1);
    topo->addWidget(exibe);
    topo->addWidget(filtro);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(dbgrdDados, 1);
    layout->addLayout(rodape);
    layout->addLayout(botoes);
    resize(1100, 600);

    // Overdue: due before today and still owed. A title due today is not.
    dbgrdDados->setRowStyler([this](int linha) {
        qel::RowStyle estilo;
        const search::SearchGrid &l = m_grade->linhas();
        const int campoData = l.fieldIndex(QStringLiteral("DATA_VENCIMENTO"));
        const int campoStatus = l.fieldIndex(QStringLiteral("STATUS"));
        // The styler can be asked for a row before a load has supplied these fields, or for one
        // outside the list; such rows keep the default style.
        if (campoData < 0 || campoStatus < 0 || linha < 0 || linha >= l.rowCount())
            return estilo;
        const QDate vence = l.value(linha, campoData).toDate();
        // Trimmed because the comparisons below are exact, and a padded status would never turn
        // red.
        const QString status = l.value(linha, campoStatus).toString().trimmed();
        if (vence.isValid() && vence < QDate::currentDate()
            && (status == QLatin1String(kAberto) || status == QLatin1String(kParcial)))
            estilo.foreground = QColor(Qt::red);
        return estilo;
    });
    connect(dbgrdDados, &qel::DataGrid::sortRequested, this, [this](int coluna, Qt::SortOrder) {
        grpbxPesquisa->setTitle(QStringLiteral("Pesquisar por (%1)").arg(colunas(m_lado).value(coluna).titulo));
    });

    connect(rdgrpExibe, &QButtonGroup::idClicked, this, qel::guarded([this] {
                dbgrdDados->setFocus();
                FiltrarSituacao();
            }));
    connect(btbtnPesquisar, &QPushButton::clicked, this,
            qel::guarded([this] { search::pesquisarPorBotao(*m_grade, edtTextoPesquisa); }));
    connect(btbtnFiltro, &QPushButton::clicked, this, qel::guarded([this] { btbtnFiltroClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // This text must equal search::kIncluir, which AbrirLancamento tests; otherwise an empty list
    // would refuse the first new title.
    connect(btbtnIncluir, &QPushButton::clicked, this, qel::guarded([this] { AbrirLancamento(QStringLiteral("Incluir")); }));
    connect(btbtnAlterar, &QPushButton::clicked, this, qel::guarded([this] { AbrirLancamento(QStringLiteral("Alterar")); }));
    connect(dbgrdDados, &qel::DataGrid::rowDoubleClicked, this,
            qel::guarded([this] { AbrirLancamento(QStringLiteral("Alterar")); }));
    connect(btbtnExcluir, &QPushButton::clicked, this, qel::guarded([this] { AbrirLancamento(QStringLiteral("Excluir")); }));
    connect(btbtnBaixar, &QPushButton::clicked, this, qel::guarded([this] { AbrirLancamento(QString::fromLatin1(kBaixar)); }));
    connect(btbtnCancelaBaixa, &QPushButton::clicked, this, qel::guarded([this] { btbtnCancelaBaixaClick(); }));
}

ControleTitulos::~ControleTitulos()
{
    // The grid goes before the rows it shows.
    delete m_grade;
}

// A window can receive several show events, for example when it is hidden and shown again.
// m_mostrado limits the centring, the reset and the first query to the first of them, so later
// ones keep the user's list and position.
void ControleTitulos::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Centred within the area left free by panels. With 1920 by 1040 free from the origin, the
    // centre is (959, 519), and a window of 1100 by 600 goes to (409, 219).
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    m_lembrado.clear();
    m_status.clear();
    m_grade->selecionarColuna(2);
    grpbxPesquisa->setTitle(m_lado == Lado::Receber ? QStringLiteral("Pesquisar por (Data Venc.)")
                                                    : QStringLiteral("Pesquisar por (Data de Venc.)"));
    dbgrdDados->setFocus();
    m_ordem = QStringLiteral(" ORDER BY T.DATA_VENCIMENTO ");
    AbrirConsulta();
}

// Works as a toggle on the period: each call either applies the typed dates or clears them,
// depending on the button caption. A caller that wants an applied period to survive must first set
// the caption back to kFiltrar.
void ControleTitulos::AbrirConsulta()
{
    if (m_ordem.isEmpty())
        m_ordem = QStringLiteral(" ORDER BY T.DATA_VENCIMENTO ");
    QVariantHash parametros;
    // With 1 and 31 March typed and the caption at "Filtrar", this call lists titles due from the
    // 1st to the 31st, both included, and the next call finds "Remover Filtro" and clears the
    // dates. If either date is missing, both are cleared and no period applies.
    if (btbtnFiltro->text() == kFiltrar && dtedtDataInicial->date().isValid() && dtedtDataFinal->date().isValid()) {
        btbtnFiltro->setText(kRemoverFiltro);
        // The condition and its two parameters are set together, and the other branch leaves both
        // empty, so the SQL never names a parameter that was not supplied. The names must match
        // those inserted below.
        m_periodo = QStringLiteral("T.DATA_VENCIMENTO >= :pDataIni and T.DATA_VENCIMENTO <= :pDataFim");
        parametros.insert(QStringLiteral("pDataIni"), dtedtDataInicial->date());
        parametros.insert(QStringLiteral("pDataFim"), dtedtDataFinal->date());
    } else {
        btbtnFiltro->setText(kFiltrar);
        m_periodo.clear();
        dtedtDataInicial->setDate(QDate());
        dtedtDataFinal->setDate(QDate());
    }
    QStringList condicoes;
    if (!m_status.isEmpty())
        condicoes << m_status;
    if (!m_periodo.isEmpty())
        condicoes << m_periodo;
    // No paint happens while the rows are read: the grid stays shown.
    m_grade->carregar(Dados->Conexao, Titulos(m_lado).sqlLista(condicoes, m_ordem), parametros);

    const search::SearchGrid &l = m_grade->linhas();
    // The four totals in one pass over the rows, each amount as the
    // currency accessors read it (to 1/10000).
    const int campos[] = {l.fieldIndex(QStringLiteral("VALOR")), l.fieldIndex(QStringLiteral("TOTAL_PAGO")),
                          l.fieldIndex(QStringLiteral("VALOR_RESTANTE")), l.fieldIndex(QStringLiteral("VALOR_PAGO"))};
    // Positions in somas follow campos: 0 VALOR, 1 TOTAL_PAGO, 2 VALOR_RESTANTE, 3 VALOR_PAGO.
    // Null amounts and absent fields add nothing, so rows with VALOR 100.00, null and 50.00 give
    // 150.00 in crrncedtTotalPagar.
    Money somas[4];
    for (int i = 0; i < l.rowCount(); ++i)
        for (int k = 0; k < 4; ++k)
            if (campos[k] >= 0 && !l.isNull(i, campos[k]))
                somas[k] += ds::moneyOf(l.value(i, campos[k]));
    crrncedtTotalPagar->setValue(somas[0]);
    crrncedtTotalPago->setValue(somas[1]);
    crrncedtTotalRestante->setValue(somas[2]);
    crrncedtTotalParcial->setValue(somas[3]);

    // The last row is the fallback when no title is remembered or the remembered one is no longer
    // listed, as after a deletion or under another status. An empty list gives -1, and no row is
    // selected.
    int atual = l.rowCount() - 1;
    if (!m_lembrado.isEmpty()) {
        const int campo = l.fieldIndex(QStringLiteral("NR_DUPLICATA"));
        for (int i = 0; i < l.rowCount(); ++i)
            if (l.value(i, campo).toString() == m_lembrado) {
                atual = i;
                break;
            }
    }
    if (atual >= 0)
        m_grade->definirLinhaAtual(atual);
}

void ControleTitulos::FiltrarSituacao()
{
    // The ids follow the order of the captions given to the radio group: 1 "Em Aberto", 2 "Pago",
    // 3 "Parcial". "Todas", id 0, falls to the default and removes the condition. Reordering the
    // captions means reordering these cases.
    switch (rdgrpExibe->checkedId()) {
    case 1:
        m_status = QStringLiteral("T.STATUS = 'N'");
        break;
    case 2:
        m_status = QStringLiteral("T.STATUS = 'S'");
        break;
    case 3:
        m_status = QStringLiteral("T.STATUS = 'P'");
        break;
    default:
        m_status.clear();
        break;
    }
    AbrirConsulta();
}

// The same click applies or removes the period; AbrirConsulta decides which from the caption.
void ControleTitulos::btbtnFiltroClick()
{
    AbrirConsulta();
    dbgrdDados->setFocus();
}

// An empty string stands for no current title, and AbrirLancamento relies on that to stop every
// mode except a new entry.
QString ControleTitulos::tituloAtual() const
{
    const QVariant v = m_grade->valor(QStringLiteral("NR_DUPLICATA"));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Fills just the number, status and three amounts from the grid row; the other fields of Titulo
// keep their defaults. Without a current row the number stays unset, so callers must test it
// before using it.
Titulo ControleTitulos::linhaAtual() const
{
    Titulo t;
    auto valor = [this](const char *c) { return m_grade->valor(QString::fromLatin1(c)); };
    if (const QString n = tituloAtual(); !n.isEmpty())
        t.numero = n.toInt();
    t.status = valor("STATUS").toString().trimmed();
    t.valor = ds::moneyOf(valor("VALOR"));
    t.valorRestante = ds::moneyOf(valor("VALOR_RESTANTE"));
    t.totalPago = ds::moneyOf(valor("TOTAL_PAGO"));
    return t;
}

void ControleTitulos::AbrirLancamento(const QString &modo)
{
    const bool incluir = modo == QLatin1String(search::kIncluir);
    const QString numero = tituloAtual();
    // No title: only a new one can be entered.
    if (!incluir && numero.isEmpty())
        return;
    // Remembered before the editor opens so that the reload returns to this row. After a new entry
    // that is the row current beforehand, not the new title.
    m_lembrado = numero;
    // The editor is shown only if preparation succeeds and it asks to be displayed. Both
    // side-specific editors pass through here, so the rule is the same for receivables and
    // payables.
    auto abrir = [&](LancamentoTitulo &editor) {
        if (editor.PrepararOperacao(modo, numero) && editor.deveExibir())
            editor.exec();
    };
    if (m_lado == Lado::Receber) {
        TfrmLancamentoContaReceber editor(this);
        abrir(editor);
    } else {
        TfrmLancamentoContaPagar editor(this);
        abrir(editor);
    }
    // Reloads even when the editor was not shown, since PrepararOperacao may have done the work
    // without a window.
    AbrirConsulta();
}

void ControleTitulos::btbtnCancelaBaixaClick()
{
    const Titulo listado = linhaAtual();
    // Stops when there is no current row or the title is still open, as there is no settlement to
    // cancel. It also guarantees the number that is dereferenced after the write.
    if (!listado.numero || TituloRules::aberto(listado))
        return;
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja cancelar a Baixa?"), this))
        return;
    // The title back to open and its cash rows removed, or nothing.
    const Titulos titulos(m_lado);
    data::GravacaoDocumento gravacao(*Dados);
    // The callback holds titulos and listado by reference, so both must stay alive until gravar()
    // has returned.
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        titulos.cancelarBaixa(unidade.transaction(), listado);
        return true;
    });
    gravacao.gravar();
    m_lembrado = QString::number(*listado.numero);
    // The caption goes back to "Filtrar" while the dates are still filled, so the toggle in
    // AbrirConsulta applies the same period again instead of removing it.
    if (btbtnFiltro->text() == kRemoverFiltro)
        btbtnFiltro->setText(kFiltrar);
    AbrirConsulta();
}

// The two concrete windows differ in the side they pass and in their object name; the base class
// makes every other distinction from m_lado.
TfrmControleContaReceber::TfrmControleContaReceber(QWidget *parent)
    : ControleTitulos(Lado::Receber, parent)
{
    setObjectName(QStringLiteral("frmControleContaReceber"));
}

TfrmControleContaPagar::TfrmControleContaPagar(QWidget *parent)
    : ControleTitulos(Lado::Pagar, parent)
{
    setObjectName(QStringLiteral("frmControleContaPagar"));
}

} // namespace financeiro
