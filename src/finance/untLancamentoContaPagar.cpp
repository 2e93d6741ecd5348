/*
 * Adds to the shared title editor what a payable needs: its texts, an instalment count and an
 * editable grid of instalments. Leaving the count field while including fills m_parcelas, the grid
 * edits that vector in place, and gravarLinha stores one title per element. With an empty vector,
 * or in another operation, saving falls back to the single title of LancamentoTitulo. Sorting the
 * grid reorders the vector itself, so the titles are also inserted in the order shown.
 */
#include "finance/untLancamentoContaPagar.h"

#include "data/GravacaoDocumento.h"
#include "data/MovimentoFinanceiro.h"
#include "data/untDados.h"
#include "finance/Titulos.h"
#include "kit/documento/GradeItens.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QLabel>

#include <algorithm>

namespace financeiro {

namespace {

// Enter in the notes moves on, as in the edits (a new line: Shift+Enter).
class EnterAvanca : public QObject {
public:
    // The field is the parent, so the filter lives exactly as long as the widget it watches and
    // the caller keeps no pointer to it.
    EnterAvanca(QWidget *campo, qel::QelForm *form)
        : QObject(campo)
        , m_form(form)
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out before
            // testing for no modifiers. Shift+Enter still has a modifier left and goes on to the
            // text box.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                m_form->focusNextControl();
                // Returning true consumes the key; otherwise the notes would also receive a line
                // break.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qel::QelForm *m_form;
};

} // namespace

// Static because the constructor passes the result to the base class, when no member of this class
// exists yet.
TextosTitulo TfrmLancamentoContaPagar::textosPagar()
{
    TextosTitulo t;
    t.lado = Lado::Pagar;
    t.titulo = QStringLiteral("Contas a Pagar");
    t.nomeCodigo = QStringLiteral("cmbedtCodigoFornecedor");
    t.nomeParte = QStringLiteral("edtNomeFornecedor");
    t.rotuloParte = QStringLiteral("Nome do Fornecedor");
    t.rotuloLancamento = QStringLiteral("Data Lançam.");
    t.grupoPagamento = QStringLiteral("Pagamento");
    t.nomeGrupoPagamento = QStringLiteral("grpbxPagamento");
    t.rotuloDataPagamento = QStringLiteral("Pagamento");
    t.nomeValorJuros = QStringLiteral("crrncedtValorJuros");
    t.nomeValorPago = QStringLiteral("crrncedtValorPago");
    t.rotuloValorPago = QStringLiteral("Valor a Pagar");
    t.nomeUltimoPagamento = QStringLiteral("dtedtDataUltimoPagamento");
    t.rotuloUltimoPagamento = QStringLiteral("Data Ultimo Pag.");
    t.rotuloTotalPago = QStringLiteral("Total  Pago");
    t.aviso = QStringLiteral("AVISO : Esta conta já foi paga.");
    t.jaPago = QStringLiteral("Esta conta está paga! Tecle <ENTER>.");
    t.informeBaixa = QStringLiteral("Informe a data de pagamento e o valor da conta! Tecle <ENTER>.");
    t.perguntaCaixa = QStringLiteral("Deseja lançar no CAIXA este pagamento?");
    t.larguras = {100, 400, 200, 100, 150, 0, 0, 0};
    return t;
}

TfrmLancamentoContaPagar::TfrmLancamentoContaPagar(QWidget *parent)
    : LancamentoTitulo(textosPagar(), parent)
{
    setObjectName(QStringLiteral("frmLancamentoContaPagar"));
    // Called here and not left to the base constructor, from which a virtual call would not reach
    // camposProprios of this class. The lines below use widgets that exist only after it has run.
    construir();
    parte->focoEncontrado = edtDescricao;
    aoSair(crrncedtParcela, [this] { crrncedtParcelaExit(); });
    new EnterAvanca(mmObservacao, this);
}

void TfrmLancamentoContaPagar::camposProprios()
{
    novaLinha();
    crrncedtParcela = valor(QStringLiteral("crrncedtParcela"), QStringLiteral("PARCELA"), QStringLiteral("Qtd. Parc."),
                            QStringLiteral(",0"));
    // The count is held as Money, so one instalment is a whole 1, not one unit of the smallest
    // fraction.
    crrncedtParcela->setValue(Money::fromWhole(1));
    novaLinha();
    nota(QStringLiteral("lblParcelas"), QStringLiteral("Parcelas Geradas (altere os dados na grade se necessário)"), 4);
    novaLinha();
    dbgrdParcela = new documento::GradeItens(layoutAtual().container());
    dbgrdParcela->setObjectName(QStringLiteral("dbgrdParcela"));
    dbgrdParcela->setMinimumHeight(110);
    m_modelo = new documento::ModeloItens([this] { return int(m_parcelas.size()); }, this);
    auto linha = [this](int l) -> ParcelaPagar & { return m_parcelas[std::size_t(l)]; };
    // Setters write straight into m_parcelas and return false before assigning when the text is
    // refused, so the old value stays. An amount of 0 or -5 is refused, as is a date that
    // dataAceita rejects. "Parcela" has no setter: the number identifies the instalment and is
    // stored with its title.
    m_modelo->definirColunas({
        {QStringLiteral("Parcela"), [=](int l) { return QString::number(linha(l).parcela); }, {}, 60, true},
        {QStringLiteral("Documento"), [=](int l) { return linha(l).documento; },
         [=](int l, const QString &t) {
             linha(l).documento = t.trimmed().toUpper().left(TituloRules::kTamanhoDocumento);
             return true;
         },
         160, false, TituloRules::kTamanhoDocumento},
        {QStringLiteral("Valor"), [=](int l) { return qel::fmt::formatMoney(linha(l).valor); },
         [=](int l, const QString &t) {
             const std::optional<Money> v = qel::fmt::parseMoney(t);
             if (!v || !(*v > Money()) || !v->inRange())
                 return false;
             linha(l).valor = *v;
             return true;
         },
         100, true},
        {QStringLiteral("Data Vencimento"), [=](int l) { return qel::fmt::formatDate(linha(l).vencimento); },
         [=](int l, const QString &t) {
             const std::optional<QDate> d = qel::fmt::parseDate(t);
             if (!d || !data::MovimentoFinanceiro::dataAceita(*d))
                 return false;
             linha(l).vencimento = *d;
             return true;
         },
         110},
    });
    dbgrdParcela->setModel(m_modelo);
    connect(dbgrdParcela->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { ordenarPor(coluna); });
    layoutAtual().addTall(dbgrdParcela, 4);
}

void TfrmLancamentoContaPagar::ordenarPor(int coluna)
{
    // The sort is stable, so equal keys keep their previous order: values 100, 200, 100 of
    // instalments 1, 2, 3 come out as 1, 3, 2. The comparison uses amounts and dates, not their
    // displayed text, and each instalment carries its number along.
    std::stable_sort(m_parcelas.begin(), m_parcelas.end(), [coluna](const ParcelaPagar &a, const ParcelaPagar &b) {
        switch (coluna) {
        case 1:
            return a.documento < b.documento;
        case 2:
            return a.valor < b.valor;
        case 3:
            return a.vencimento < b.vencimento;
        default:
            return a.parcela < b.parcela;
        }
    });
    m_modelo->atualizar();
}

void TfrmLancamentoContaPagar::crrncedtParcelaExit()
{
    if (operacao() != QLatin1String(search::kIncluir))
        return;
    // Dividing by kScale turns the amount back into a count and drops any fraction: 3 gives 3, 2.5
    // gives 2. The clamp keeps negative or huge input within 0 to 999 before the narrowing to int.
    const qint64 n = crrncedtParcela->value().units() / Money::kScale;
    // The vector is replaced whole, with document, value and due date as they stand now; changes
    // made in the grid before this point are not carried over.
    m_parcelas = TituloRules::parcelasPagar(edtDocumento->text().trimmed(), crrncedtValor->value(),
                                            dtedtDataVencimento->date(), int(std::clamp<qint64>(n, 0, 999)));
    // Puts the instalments in number order and also refreshes the model, so no separate
    // atualizar() is needed.
    ordenarPor(0);
}

QList<QWidget *> TfrmLancamentoContaPagar::ordemObrigatorios() const
{
    return {crrncedtValor, dtedtDataVencimento, edtDescricao, parte->codigo};
}

data::Gravacao TfrmLancamentoContaPagar::gravarLinha(ds::ClientDataSet &dataSet)
{
    if (operacao() != QLatin1String(search::kIncluir) || m_parcelas.empty())
        return LancamentoTitulo::gravarLinha(dataSet);
    // The form's row gives what the instalments share; each instalment is a
    // title of its own, all in one transaction.
    const Titulos titulos(Lado::Pagar);
    const Titulo base = titulos.deLinha(dataSet);
    data::GravacaoDocumento gravacao(*Dados);
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        for (const ParcelaPagar &p : m_parcelas) {
            // Each title starts as a copy of the form's row; only document, due date, value and
            // number differ. Three instalments thus give three inserts with the same supplier and
            // description, and amounts changed in the grid are the ones stored.
            Titulo t = base;
            t.documento = p.documento;
            t.dataVencimento = p.vencimento;
            t.valor = p.valor;
            t.parcela = p.parcela;
            titulos.inserir(unidade.transaction(), TituloRules::novo(t));
        }
        return true;
    });
    const data::Gravacao resultado = gravacao.gravar();
    // Only success discards the pending row. After any other result it stays in the data set, so
    // the form keeps its input.
    if (resultado == data::Gravacao::Gravado)
        dataSet.cancelUpdates(); // the form's row itself is not a title
    return resultado;
}

} // namespace financeiro
