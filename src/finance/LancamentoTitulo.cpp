#include "finance/LancamentoTitulo.h"

#include "data/untDados.h"
#include "finance/Titulos.h"
#include "finance/untLancamentoRapidoCaixa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelForm.h"
#include "platform/widgets/SearchEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>

#include <exception>

namespace financeiro {

namespace {

// Runs an action when its control is left for another control (not when a
// message box or a menu takes the focus for a moment).
class Saida : public QObject {
public:
    Saida(QWidget *campo, std::function<void()> acao)
        : QObject(campo)
        , m_acao(std::move(acao))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                m_acao();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_acao;
};

void somenteLeitura(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(true);
    w->setFocusPolicy(Qt::NoFocus);
}

QWidget *grupoDe(QWidget *campo)
{
    for (QWidget *w = campo; w; w = w->parentWidget())
        if (qobject_cast<QGroupBox *>(w))
            return w;
    return campo->parentWidget();
}

} // namespace

LancamentoTitulo::LancamentoTitulo(const TextosTitulo &textos, QWidget *parent)
    : cadastro::CadastroBase({textos.lado == Lado::Receber ? search::Entidade::ContaReceber
                                                           : search::Entidade::ContaPagar,
                              textos.titulo, cadastro::CodigoCadastro::Exibido, QStringLiteral("Nº Duplicata")},
                             parent)
    , m_textos(textos)
{
}

void LancamentoTitulo::construir()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    edtDuplicata = mskedtCodigo;
    edtDuplicata->setObjectName(QStringLiteral("edtDuplicata"));
    edtDuplicata->setFocusPolicy(Qt::NoFocus);

    iniciarGrupo(QString(), 1, QStringLiteral("grpbxInformacoes"));
    const search::Entidade entidadeParte =
        m_textos.lado == Lado::Receber ? search::Entidade::Cliente : search::Entidade::Fornecedor;
    parte = new cadastro::CampoPesquisa(entidadeParte, m_textos.nomeCodigo, m_textos.nomeParte,
                                        layoutAtual().container());
    parte->enterPesquisa = true;
    // The editors' own widths; the catalogue's are the reports'.
    for (int i = 0; i < m_textos.larguras.size() && i < parte->perfil.larguras.size(); ++i)
        parte->perfil.larguras[i] = m_textos.larguras.at(i);
    vincular(parte->codigo, Titulos(m_textos.lado).colunaParte(), cadastro::TipoCampo::Maiusculas,
             QStringLiteral("Código"));
    colocar(parte->descricao, m_textos.rotuloParte, 3);
    parte->hide();
    somenteLeitura(parte->descricao);
    novaLinha();
    mskedtDataLancamento = data(QStringLiteral("mskedtDataLancamento"), QStringLiteral("DATA_LANCAMENTO"),
                                m_textos.rotuloLancamento);
    somenteLeitura(mskedtDataLancamento);
    edtDescricao = maiusculas(QStringLiteral("edtDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 3);
    edtDescricao->setMaxLength(TituloRules::kTamanhoDescricao);
    novaLinha();
    crrncedtValor = valor(QStringLiteral("crrncedtValor"), QStringLiteral("VALOR"), QStringLiteral("Valor"));
    dtedtDataVencimento = data(QStringLiteral("dtedtDataVencimento"), QStringLiteral("DATA_VENCIMENTO"),
                               QStringLiteral("Vencimento"));
    edtDocumento = maiusculas(QStringLiteral("edtDocumento"), QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 2);
    edtDocumento->setMaxLength(TituloRules::kTamanhoDocumento);
    novaLinha();
    mmObservacao = memo(QStringLiteral("mmObservacao"), QStringLiteral("OBSERVACAO"), QStringLiteral("Observações"), 4);
    camposProprios();
    terminarGrupo();
    grpbxInformacoes = grupoDe(edtDescricao);

    novaLinha();
    iniciarGrupo(m_textos.grupoPagamento, 1, m_textos.nomeGrupoPagamento);
    qel::FormBuilder &g = layoutAtual();
    dtedtDataPagamento = g.date(QStringLiteral("dtedtDataPagamento"));
    colocar(dtedtDataPagamento, m_textos.rotuloDataPagamento);
    crrncedtJuros = g.currency(QStringLiteral("crrncedtJuros"), QStringLiteral("% ,0.00"));
    colocar(crrncedtJuros, QStringLiteral("Juros"));
    if (m_textos.lado == Lado::Pagar) {
        crrncedtMulta = g.currency(QStringLiteral("crrncedtMulta"), QStringLiteral("% ,0.00"));
        colocar(crrncedtMulta, QStringLiteral("Multa (Dia)"));
    }
    crrncedtDesconto = g.currency(QStringLiteral("crrncedtDesconto"), QStringLiteral(",0.00"));
    colocar(crrncedtDesconto, QStringLiteral("Desconto"));
    novaLinha();
    crrncedtValorJuros = g.currency(m_textos.nomeValorJuros, QStringLiteral(",0.00"));
    colocar(crrncedtValorJuros, QStringLiteral("Valor do Juros"));
    somenteLeitura(crrncedtValorJuros);
    crrncedtValorPago = g.currency(m_textos.nomeValorPago, QStringLiteral(",0.00"));
    colocar(crrncedtValorPago, m_textos.rotuloValorPago);
    crrncedtDiaAtrazo = g.currency(QStringLiteral("crrncedtDiaAtrazo"), QStringLiteral(",0"));
    colocar(crrncedtDiaAtrazo, QStringLiteral("Dias de Atrazo"));
    somenteLeitura(crrncedtDiaAtrazo);
    terminarGrupo();
    grpbxPagamento = grupoDe(dtedtDataPagamento);

    novaLinha();
    iniciarGrupo(QStringLiteral("Informações de pagamento"), 1, QStringLiteral("grpbxDetalhe"));
    qel::FormBuilder &d = layoutAtual();
    dtedtDataUltimoPagamento = d.date(m_textos.nomeUltimoPagamento);
    colocar(dtedtDataUltimoPagamento, m_textos.rotuloUltimoPagamento);
    somenteLeitura(dtedtDataUltimoPagamento);
    crrncedtValorRestante = d.currency(QStringLiteral("crrncedtValorRestante"), QStringLiteral(",0.00"));
    colocar(crrncedtValorRestante, QStringLiteral("Valor Restante"));
    crrncedtTotalJuros = d.currency(QStringLiteral("crrncedtTotalJuros"), QStringLiteral(",0.00"));
    colocar(crrncedtTotalJuros, QStringLiteral("Total de Juros"));
    crrncedtTotalPago = d.currency(QStringLiteral("crrncedtTotalPago"), QStringLiteral(",0.00"));
    colocar(crrncedtTotalPago, m_textos.rotuloTotalPago);
    for (QWidget *w : {static_cast<QWidget *>(crrncedtValorRestante), static_cast<QWidget *>(crrncedtTotalJuros),
                       static_cast<QWidget *>(crrncedtTotalPago)})
        somenteLeitura(w);
    terminarGrupo();
    grpbxDetalhe = grupoDe(crrncedtValorRestante);

    novaLinha();
    lblAviso = nota(QStringLiteral("lblAviso"), m_textos.aviso, 2);
    lblAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblAviso->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { lblAviso->setVisible(!lblAviso->isVisible()); });

    aoSair(dtedtDataPagamento, [this] { sairDataPagamento(); });
    aoSair(crrncedtJuros, [this] { CalcularJuros(); });
    aoSair(crrncedtDesconto, [this] { CalcularJuros(); });
    if (crrncedtMulta)
        aoSair(crrncedtMulta, [this] { CalcularJuros(); });
}

void LancamentoTitulo::aoSair(QWidget *campo, std::function<void()> acao)
{
    new Saida(campo, [this, acao = std::move(acao)] {
        if (isVisible())
            acao();
    });
}

bool LancamentoTitulo::operacaoPropria(const QString &operacao) const
{
    return operacao == QLatin1String(kBaixar);
}

bool LancamentoTitulo::PrepararOperacao(const QString &modo, const QString &numero)
{
    m_lido = Titulo();
    mskedtDataLancamento->setDate(QDate::currentDate());
    const bool incluir = modo == QLatin1String(search::kIncluir);
    grpbxPagamento->setEnabled(modo != QLatin1String(search::kAlterar) && !incluir);
    grpbxInformacoes->setEnabled(modo != QLatin1String(kBaixar));
    grpbxDetalhe->setEnabled(!incluir);
    // The form's own search entry goes through the kit's opening.
    return AbreCadastro(modo, numero);
}

void LancamentoTitulo::aoCarregar()
{
    const Titulos titulos(m_textos.lado);
    m_lido = titulos.deLinha(cadeia());
    parte->descricao->setText(
        m_lido.codigo ? search::buscarNome(*Dados, parte->consulta, QString::number(*m_lido.codigo)).nome : QString());
    // A partly paid title starts its next settlement from blank edits.
    mostrarPagamento(m_lido, !TituloRules::parcial(m_lido));
    mmObservacao->setPlainText(m_lido.observacao);
    dtedtDataUltimoPagamento->setDate(m_lido.dataUltimoPag);
    crrncedtValorRestante->setValue(m_lido.valorRestante);
    crrncedtTotalJuros->setValue(m_lido.totalJuros);
    crrncedtTotalPago->setValue(m_lido.totalPago);
}

void LancamentoTitulo::mostrarPagamento(const Titulo &t, bool ultimo)
{
    if (!ultimo)
        return;
    dtedtDataPagamento->setDate(t.dataPag);
    crrncedtJuros->setValue(t.juros);
    crrncedtValorJuros->setValue(t.valorJuros);
    crrncedtValorPago->setValue(t.valorPago);
    crrncedtDiaAtrazo->setValue(Money::fromWhole(t.atrazo.value_or(0)));
    if (crrncedtMulta) {
        crrncedtMulta->setValue(t.multa);
        crrncedtDesconto->setValue(t.desconto);
    }
}

void LancamentoTitulo::showEvent(QShowEvent *event)
{
    cadastro::CadastroBase::showEvent(event);
    if (operacao() != QLatin1String(search::kIncluir) && cadeia().isActive() && !cadeia().isEmpty()
        && m_lido.valorRestante.isZero())
        Timer1->start();
}

Pagamento LancamentoTitulo::pagamento() const
{
    Pagamento p;
    p.data = dtedtDataPagamento->date();
    p.juros = crrncedtJuros->value();
    p.multa = crrncedtMulta ? crrncedtMulta->value() : Money();
    p.desconto = crrncedtDesconto->value();
    p.valor = crrncedtValorPago->value();
    return p;
}

void LancamentoTitulo::sairDataPagamento()
{
    crrncedtDiaAtrazo->setValue(Money());
    crrncedtJuros->setValue(Money());
    if (crrncedtMulta)
        crrncedtMulta->setValue(Money());
    crrncedtValorJuros->setValue(Money());
    crrncedtValorPago->setValue(Money());
    if (dtedtDataPagamento->date().isValid())
        crrncedtDiaAtrazo->setValue(
            Money::fromWhole(TituloRules::diasAtraso(m_lido.dataVencimento, dtedtDataPagamento->date())));
}

void LancamentoTitulo::CalcularJuros()
{
    const Encargos e = TituloRules::encargos(m_lido, pagamento());
    crrncedtValorJuros->setValue(e.valorJuros);
    crrncedtValorPago->setValue(e.proposta);
}

QList<QWidget *> LancamentoTitulo::ordemObrigatorios() const
{
    return {dtedtDataVencimento, crrncedtValor, edtDescricao, parte->codigo};
}

bool LancamentoTitulo::conferir()
{
    if (operacao() != QLatin1String(search::kIncluir) && TituloRules::pago(m_lido)) {
        qel::msg::plain(m_textos.jaPago, this);
        return false;
    }
    // Nothing is saved while one is missing; the focus goes to the first.
    for (QWidget *campo : ordemObrigatorios()) {
        const bool falta = campo == crrncedtValor ? !(crrncedtValor->value() > Money())
                         : campo == dtedtDataVencimento ? !dtedtDataVencimento->date().isValid()
                                                        : static_cast<QLineEdit *>(campo)->text().trimmed().isEmpty();
        if (falta) {
            campo->setFocus();
            return false;
        }
    }
    if (!parte->consultar())
        return false;
    if (operacao() == QLatin1String(search::kAlterar)) {
        const auto editado = TituloRules::editar(m_lido, crrncedtValor->value());
        if (const QString *recusa = std::get_if<QString>(&editado)) {
            qel::msg::plain(*recusa, this);
            crrncedtValor->setFocus();
            return false;
        }
    }
    return true;
}

void LancamentoTitulo::aoGravar(ds::ClientDataSet &dataSet)
{
    const Titulos titulos(m_textos.lado);
    // The fields as typed; the other columns as read.
    Titulo t = titulos.deLinha(dataSet);
    const QString modo = operacao();
    if (modo == QLatin1String(search::kIncluir)) {
        t = TituloRules::novo(t);
    } else if (modo == QLatin1String(search::kAlterar)) {
        // The data as typed; balances and status as the rules keep them.
        const Titulo editado = std::get<Titulo>(TituloRules::editar(m_lido, t.valor));
        t.valorRestante = editado.valorRestante;
        t.status = editado.status;
    } else if (modo == QLatin1String(kBaixar)) {
        t = TituloRules::baixar(m_lido, pagamento());
    }
    t.observacao = mmObservacao->toPlainText();
    titulos.paraLinha(t, dataSet);
}

void LancamentoTitulo::executarOperacao(const QString &operacao)
{
    if (operacao != QLatin1String(kBaixar))
        return;
    if (TituloRules::pago(m_lido)) {
        qel::msg::plain(m_textos.jaPago, this);
        return;
    }
    if (!dtedtDataPagamento->date().isValid() || !(crrncedtValorPago->value() > Money())) {
        qel::msg::plain(m_textos.informeBaixa, this);
        return;
    }
    ds::ClientDataSet &dataSet = cadeia();
    if (!dataSet.isActive() || dataSet.isEmpty())
        return;
    dataSet.cancelUpdates();
    dataSet.edit();
    if (!GravaCadastro())
        return;
    // The settlement is stored: whatever becomes of the cash entry (an
    // error there is told as its own), the editor's work is done, so it is
    // never offered again on the balances it read.
    if (qel::msg::question(m_textos.perguntaCaixa, this)) {
        try {
            lancarNoCaixa();
        } catch (const std::exception &) {
            qel::reportCurrentException();
        }
    }
    accept();
}

void LancamentoTitulo::lancarNoCaixa()
{
    const QString numero = m_lido.numero ? QString::number(*m_lido.numero) : QString();
    const bool receber = m_textos.lado == Lado::Receber;
    const QString data = dtedtDataPagamento->date().toString(QStringLiteral("dd/MM/yyyy"));
    const double valor = crrncedtValorPago->value().toDouble();
    qel::runModal<TfrmLancamentoRapidoCaixa>(this, [&](TfrmLancamentoRapidoCaixa &caixa) {
        caixa.PrepararLancamento(receber ? numero : QString(), receber ? QString() : numero, data,
                                 edtDescricao->text(), QString(), QString(), valor);
    });
}

} // namespace financeiro
