// A title's arithmetic as a table: settlements of receivables and payables,
// the proposal of a partly paid title, its edit, the reopen and the
// payable's monthly instalments.

#include "finance/TituloRules.h"

#include <QtTest>

using financeiro::Encargos;
using financeiro::Pagamento;
using financeiro::ParcelaPagar;
using financeiro::Titulo;
using financeiro::TituloRules;
using qel::Money;

namespace {

// Amounts and percentage rates alike go through this, so a comparison is made between Money values
// and never between raw doubles.
Money m(double v)
{
    return Money::fromDouble(v);
}

// Payment dates are typed as offsets from this day, so a row with 10 days pays on 20/03/2024 and
// one with -3 on 07/03/2024.
const QDate kVencimento(2024, 3, 10);

// An open title of the value, due kVencimento.
Titulo aberto(double valor)
{
    Titulo t;
    t.valor = m(valor);
    t.dataVencimento = kVencimento;
    // The opening state comes from the rules themselves and is not typed here. The tests count on
    // it being status N with the whole value still owed: paying 40 of 100 has to leave 60.
    return TituloRules::novo(t);
}

} // namespace

// Qt Test runs each private slot by name and feeds a slot from its _data twin, once per row. A
// failed QCOMPARE or QVERIFY leaves the slot at once, so later checks may rely on earlier ones.
// The rules are called as static functions on values, so no state passes from one test to the
// next.
class TestTituloRules : public QObject {
    Q_OBJECT
private slots:
    // One or two settlements of an open title: each row types the rates and
    // the amount; -1 as amount accepts the proposal.
    void baixa_data()
    {
        // Each row streams its cells in exactly this column order, and Qt Test checks the type of
        // each cell against its column. That is why whole amounts are written 100.0: a plain 100
        // would be an int and stop the row.
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("dias");      // payment date minus due date
        QTest::addColumn<double>("juros");
        QTest::addColumn<double>("multa");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("pago");   // -1: the proposal
        // When a second payment is given, valorJuros and proposta describe the charges of that
        // second payment, while the totals cover both.
        QTest::addColumn<double>("segundo"); // a second payment on the result; -1: none
        QTest::addColumn<double>("valorJuros");
        QTest::addColumn<double>("proposta");
        QTest::addColumn<double>("restante");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("totalPago");
        QTest::addColumn<double>("totalJuros");
        QTest::addColumn<int>("atrazo");
        // Receivables.
        QTest::newRow("2% e 5,00 de desconto: 97,00 quita") << 100.0 << 0 << 2.0 << 0.0 << 5.0 << -1.0 << -1.0
                                                              << 2.0 << 97.0 << 0.0 << "S" << 97.0 << 2.0 << 0;
        // 100 + 0 - 5 = 95: the discount alone lowers what has to be paid to settle.
        QTest::newRow("sem juros, 5,00 de desconto: 95,00 quita") << 100.0 << 0 << 0.0 << 0.0 << 5.0 << -1.0 << -1.0
                                                                  << 0.0 << 95.0 << 0.0 << "S" << 95.0 << 0.0 << 0;
        // Typing the proposed amount must give the same result as accepting it: 100 + 2 - 5 = 97
        // leaves nothing owed.
        QTest::newRow("97,00 digitado com 2% e 5,00 quita") << 100.0 << 0 << 2.0 << 0.0 << 5.0 << 97.0 << -1.0
                                                            << 2.0 << 97.0 << 0.0 << "S" << 97.0 << 2.0 << 0;
        // The proposal stays at the full 100 because it does not depend on the amount typed; only
        // the balance does, 100 - 40 = 60.
        QTest::newRow("40 de 100: parcial, restam 60") << 100.0 << 0 << 0.0 << 0.0 << 0.0 << 40.0 << -1.0 << 0.0
                                                      << 100.0 << 60.0 << "P" << 40.0 << 0.0 << 0;
        // The second proposal is the 60 left by the first payment. The total adds up to 40 + 60 =
        // 100 and the status goes from P to S.
        QTest::newRow("40 e depois 60 quitam") << 100.0 << 0 << 0.0 << 0.0 << 0.0 << 40.0 << 60.0 << 0.0 << 60.0
                                               << 0.0 << "S" << 100.0 << 0.0 << 0;
        // The balance stops at zero and does not become -20, yet the total keeps the 120 really
        // paid.
        QTest::newRow("120 sobre 100: quita, 120 inteiro") << 100.0 << 0 << 0.0 << 0.0 << 0.0 << 120.0 << -1.0
                                                           << 0.0 << 100.0 << 0.0 << "S" << 120.0 << 0.0 << 0;
        // The delay is signed: paying early records -3, not zero.
        QTest::newRow("3 dias antes do vencimento") << 100.0 << -3 << 0.0 << 0.0 << 0.0 << -1.0 << -1.0 << 0.0
                                                    << 100.0 << 0.0 << "S" << 100.0 << 0.0 << -3;
        // Interest is owed like the principal: 102 - 100 leaves 2, so paying the bare value does
        // not settle the title.
        QTest::newRow("com juros, pago só o principal: parcial") << 100.0 << 0 << 2.0 << 0.0 << 0.0 << 100.0
                                                                 << -1.0 << 2.0 << 102.0 << 2.0 << "P" << 100.0
                                                                 << 2.0 << 0;
        // Payables: interest and a daily fine on value plus interest.
        QTest::newRow("2% e 0,1 ao dia, 10 dias: 1030,20") << 1000.0 << 10 << 2.0 << 0.1 << 0.0 << -1.0 << -1.0
                                                            << 30.2 << 1030.2 << 0.0 << "S" << 1030.2 << 30.2 << 10;
        // The daily fine needs days of delay. With none, only 2% of 1000 is charged; ten days
        // late, as in the row above, adds 1020 x 0.1% x 10 = 10.20 to those 20.
        QTest::newRow("2% e 0,1 em dia: 1020,00") << 1000.0 << 0 << 2.0 << 0.1 << 0.0 << -1.0 << -1.0 << 20.0
                                                  << 1020.0 << 0.0 << "S" << 1020.0 << 20.0 << 0;
        // An early payment must not earn a negative fine. Multiplying by -5 days would take 5.10
        // off the 20.00 of interest; the expected charge stays 20.00.
        QTest::newRow("2% e 0,1 adiantado: 1020,00") << 1000.0 << -5 << 2.0 << 0.1 << 0.0 << -1.0 << -1.0 << 20.0
                                                     << 1020.0 << 0.0 << "S" << 1020.0 << 20.0 << -5;
        // Without interest the fine is counted on the bare value: 1000 x 0.1% x 10 = 10.
        QTest::newRow("só 0,1 ao dia, 10 dias: 1010,00") << 1000.0 << 10 << 0.0 << 0.1 << 0.0 << -1.0 << -1.0
                                                          << 10.0 << 1010.0 << 0.0 << "S" << 1010.0 << 10.0 << 10;
        QTest::newRow("50,00 de desconto: 950,00") << 1000.0 << 0 << 0.0 << 0.0 << 50.0 << -1.0 << -1.0 << 0.0
                                                   << 950.0 << 0.0 << "S" << 950.0 << 0.0 << 0;
        // The first payment leaves 1030.20 - 530.20 = 500. The second carries no rates, so its own
        // interest is 0 and its proposal 500, while totalJuros must still hold the 30.20 charged
        // the first time.
        QTest::newRow("1030,20 em duas vezes") << 1000.0 << 10 << 2.0 << 0.1 << 0.0 << 530.2 << 500.0 << 0.0
                                               << 500.0 << 0.0 << "S" << 1030.2 << 30.2 << 10;
    }
    void baixa()
    {
        QFETCH(double, valor);
        QFETCH(int, dias);
        QFETCH(double, juros);
        QFETCH(double, multa);
        QFETCH(double, desconto);
        QFETCH(double, pago);
        QFETCH(double, segundo);
        QFETCH(double, valorJuros);
        QFETCH(double, proposta);
        QFETCH(double, restante);
        QFETCH(QString, status);
        QFETCH(double, totalPago);
        QFETCH(double, totalJuros);
        QFETCH(int, atrazo);

        const Titulo t = aberto(valor);
        // The amount is left blank because the proposal has to be known first; the rates, the
        // discount and the date are enough to compute it.
        Pagamento p{kVencimento.addDays(dias), m(juros), m(multa), m(desconto), Money()};
        Encargos e = TituloRules::encargos(t, p);
        // A negative cell stands for the user accepting the proposal, so zero remains usable as a
        // typed amount.
        p.valor = pago < 0 ? e.proposta : m(pago);
        Titulo b = TituloRules::baixar(t, p);
        if (segundo >= 0) {
            // The second settlement starts from blank payment edits.
            Pagamento p2{kVencimento.addDays(dias), Money(), Money(), Money(), m(segundo)};
            // The charges must be taken from the title before this payment is applied to it;
            // afterwards the balance that the proposal starts from would already be reduced.
            e = TituloRules::encargos(b, p2);
            b = TituloRules::baixar(b, p2);
            // The checks below compare the title with its latest payment, so p has to become the
            // second one.
            p = p2;
        }
        QCOMPARE(e.valorJuros, m(valorJuros));
        QCOMPARE(e.proposta, m(proposta));
        QCOMPARE(b.valorRestante, m(restante));
        QCOMPARE(b.status, status);
        // valorPago holds the last payment only, unlike totalPago: after 40 and then 60 it is 60
        // while the total is 100.
        QCOMPARE(b.valorPago, p.valor);
        QCOMPARE(b.totalPago, m(totalPago));
        QCOMPARE(b.totalJuros, m(totalJuros));
        // No row expects -999, so a delay that was never set fails here and is not mistaken for
        // zero days.
        QCOMPARE(b.atrazo.value_or(-999), atrazo);
        QCOMPARE(b.dataPag, p.data);
        QCOMPARE(b.dataUltimoPag, p.data);
        // The title keeps the rates of its latest payment. After the two-payment rows these are
        // zero, even where the first payment charged interest.
        QCOMPARE(b.juros, p.juros);
        QCOMPARE(b.multa, p.multa);
        QCOMPARE(b.desconto, p.desconto);
        // Settling changes balances and totals, never the title's own value, which later interest
        // is still computed from.
        QCOMPARE(b.valor, m(valor));
    }

    // A partly paid title: the proposal starts from what is still owed, the
    // interest stays a rate of the full value.
    void propostaDoParcial_data()
    {
        QTest::addColumn<double>("juros");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("proposta");
        QTest::newRow("sem encargos: o restante") << 0.0 << 0.0 << 60.0;
        // The rate applies to 100 and not to the 60 still owed: 60 + 2 = 62, where a rate on the
        // balance would give 61.20.
        QTest::newRow("2% do valor inteiro") << 2.0 << 0.0 << 62.0;
        // The discount comes off after the interest: 60 + 2 - 5 = 57.
        QTest::newRow("2% e 5,00 de desconto") << 2.0 << 5.0 << 57.0;
    }
    void propostaDoParcial()
    {
        QFETCH(double, juros);
        QFETCH(double, desconto);
        QFETCH(double, proposta);
        // The braces fill Pagamento in the order date, interest, fine, discount, amount. Four of
        // the five are Money, so a swapped pair would still compile.
        const Titulo parcial = TituloRules::baixar(aberto(100), {kVencimento, Money(), Money(), Money(), m(40)});
        QCOMPARE(parcial.status, QStringLiteral("P"));
        Pagamento p{kVencimento, m(juros), Money(), m(desconto), Money()};
        const Encargos e = TituloRules::encargos(parcial, p);
        QCOMPARE(e.proposta, m(proposta));
        // Accepting it settles the title and overpays nothing.
        p.valor = e.proposta;
        const Titulo b = TituloRules::baixar(parcial, p);
        QCOMPARE(b.status, QStringLiteral("S"));
        QCOMPARE(b.valorRestante, Money());
        // The total includes the charges and leaves out the discount: with 2% and 5.00 off it is
        // 40 + 57 = 97, although the title is worth 100.
        QCOMPARE(b.totalPago, m(40) + e.proposta);
    }

    // Rows for a change of value. What was already paid is kept, so the new balance is the new
    // value minus the payments, and a value that leaves no balance is refused.
    void edicao_data()
    {
        QTest::addColumn<bool>("parcial"); // 40 of 100 paid first
        QTest::addColumn<double>("novoValor");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<double>("restante");
        QTest::addColumn<QString>("status");
        QTest::newRow("aberto: deve o novo valor") << false << 150.0 << true << 150.0 << "N";
        QTest::newRow("aberto: menor também") << false << 30.0 << true << 30.0 << "N";
        // 150 - 40 = 110. The balance follows the new value less what was paid, and the title
        // stays partly paid.
        QTest::newRow("parcial: o saldo sobe com o valor") << true << 150.0 << true << 110.0 << "P";
        QTest::newRow("parcial: o saldo desce com o valor") << true << 70.0 << true << 30.0 << "P";
        // The boundary case: 40 against 40 paid would leave a balance of zero, and it is refused
        // just like a smaller value. The last two cells of a refused row are placeholders that are
        // not compared.
        QTest::newRow("parcial: igual ao já pago é recusado") << true << 40.0 << false << 0.0 << "";
        QTest::newRow("parcial: abaixo do já pago é recusado") << true << 20.0 << false << 0.0 << "";
    }
    void edicao()
    {
        QFETCH(bool, parcial);
        QFETCH(double, novoValor);
        QFETCH(bool, aceito);
        QFETCH(double, restante);
        QFETCH(QString, status);
        Titulo t = aberto(100);
        if (parcial)
            t = TituloRules::baixar(t, {kVencimento, Money(), Money(), Money(), m(40)});
        // The result is a variant: the edited title, or the message to show when the value is
        // refused. The title passed in is not changed, so it serves as the reference for the
        // payment checks below.
        const auto r = TituloRules::editar(t, m(novoValor));
        QCOMPARE(std::holds_alternative<Titulo>(r), aceito);
        if (!aceito) {
            QCOMPARE(std::get<QString>(r), QStringLiteral("O valor não pode ser menor que o já pago! Tecle <ENTER>."));
            // A refused edit holds no title, and asking the variant for one would throw
            // std::bad_variant_access.
            return;
        }
        const Titulo &e = std::get<Titulo>(r);
        QCOMPARE(e.valor, m(novoValor));
        QCOMPARE(e.valorRestante, m(restante));
        QCOMPARE(e.status, status);
        // The payments stay.
        QCOMPARE(e.totalPago, t.totalPago);
        QCOMPARE(e.valorPago, t.valorPago);
        QCOMPARE(e.dataPag, t.dataPag);
        QCOMPARE(e.totalJuros, t.totalJuros);
    }

    // The settlement is late and carries interest, fine and discount, so that the fields the
    // reopen must clear start out filled.
    void reabrir()
    {
        const Titulo b = TituloRules::baixar(aberto(1000), {kVencimento.addDays(10), m(2), m(0.1), m(5), m(700)});
        QCOMPARE(b.status, QStringLiteral("P"));
        const Titulo r = TituloRules::reabrir(b);
        QCOMPARE(r.status, QStringLiteral("N"));
        // The whole value is owed again, not the balance left by the payment. That balance would
        // be 1000 + 30.20 - 5 - 700 = 325.20.
        QCOMPARE(r.valorRestante, m(1000));
        for (Money zero : {r.juros, r.multa, r.desconto, r.valorJuros, r.totalJuros, r.valorPago, r.totalPago})
            QCOMPARE(zero, Money());
        // The delay must be set to zero and not merely emptied; an empty one would read as -1
        // here.
        QCOMPARE(r.atrazo.value_or(-1), 0);
        QVERIFY(r.dataPag.isNull());
        QVERIFY(r.dataUltimoPag.isNull());
    }

    // Rows for splitting a payable into n monthly titles, with the expected document texts and due
    // dates listed in instalment order.
    void parcelasPagar_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("documentos");
        QTest::addColumn<QList<QDate>>("datas");
        // Each date is one month after the previous one, not n months after the first. Once
        // February cuts the 31st to the 28th the day stays 28, so March gets 28 and not 31.
        QTest::newRow("31/01 em 3 (2023)") << "NF 123" << 500.0 << QDate(2023, 1, 31) << 3
                                           << QStringList{"NF 123 1ª de 3", "NF 123 2ª de 3", "NF 123 3ª de 3"}
                                           << QList<QDate>{{2023, 1, 31}, {2023, 2, 28}, {2023, 3, 28}};
        // In a leap year the cut falls on 29 February, and March follows with the 29th.
        QTest::newRow("31/01 em 3 (2024, bissexto)")
            << "NF 123" << 500.0 << QDate(2024, 1, 31) << 3
            << QStringList{"NF 123 1ª de 3", "NF 123 2ª de 3", "NF 123 3ª de 3"}
            << QList<QDate>{{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 29}};
        // A single instalment gets no numbering suffix.
        QTest::newRow("uma: o documento como digitado") << "NF 123" << 500.0 << QDate(2024, 1, 31) << 1
                                                        << QStringList{"NF 123"} << QList<QDate>{{2024, 1, 31}};
        // The suffix must survive whole, so the typed text gives way to keep 20 characters. " 1ª
        // de 12" takes 9 and leaves 11 letters; from the tenth instalment the suffix takes 10 and
        // leaves 10. The dates also cross a year end and drop from the 30th to the 28th in
        // February 2025.
        QTest::newRow("20 caracteres: cortado antes do sufixo")
            << "ABCDEFGHIJKLMNOPQRST" << 10.0 << QDate(2024, 11, 30) << 12
            << QStringList{"ABCDEFGHIJK 1ª de 12", "ABCDEFGHIJK 2ª de 12", "ABCDEFGHIJK 3ª de 12",
                           "ABCDEFGHIJK 4ª de 12", "ABCDEFGHIJK 5ª de 12", "ABCDEFGHIJK 6ª de 12",
                           "ABCDEFGHIJK 7ª de 12", "ABCDEFGHIJK 8ª de 12", "ABCDEFGHIJK 9ª de 12",
                           "ABCDEFGHIJ 10ª de 12", "ABCDEFGHIJ 11ª de 12", "ABCDEFGHIJ 12ª de 12"}
            << QList<QDate>{{2024, 11, 30}, {2024, 12, 30}, {2025, 1, 30}, {2025, 2, 28}, {2025, 3, 28},
                            {2025, 4, 28}, {2025, 5, 28}, {2025, 6, 28}, {2025, 7, 28}, {2025, 8, 28},
                            {2025, 9, 28}, {2025, 10, 28}};
        // A zero value yields an empty list, not three instalments of zero.
        QTest::newRow("sem valor: nenhuma") << "NF" << 0.0 << QDate(2024, 1, 31) << 3 << QStringList{}
                                            << QList<QDate>{};
        // A default QDate is invalid, so there is no month to count from and the list is empty.
        QTest::newRow("sem vencimento: nenhuma") << "NF" << 10.0 << QDate() << 3 << QStringList{} << QList<QDate>{};
    }
    void parcelasPagar()
    {
        QFETCH(QString, documento);
        QFETCH(double, valor);
        QFETCH(QDate, vencimento);
        QFETCH(int, n);
        QFETCH(QStringList, documentos);
        QFETCH(QList<QDate>, datas);
        const std::vector<ParcelaPagar> linhas = TituloRules::parcelasPagar(documento, m(valor), vencimento, n);
        // The sizes must agree before the loop, since the expected lists are indexed by the
        // position of the produced rows.
        QCOMPARE(qsizetype(linhas.size()), documentos.size());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            // Instalments are numbered from 1, the index from 0.
            QCOMPARE(linhas[i].parcela, int(i) + 1);
            QCOMPARE(linhas[i].documento, documentos.at(qsizetype(i)));
            QVERIFY(linhas[i].documento.size() <= TituloRules::kTamanhoDocumento);
            QCOMPARE(linhas[i].vencimento, datas.at(qsizetype(i)));
            // The value is not divided.
            QCOMPARE(linhas[i].valor, m(valor));
        }
    }
};

// No application object is created; the rules need neither an event loop nor a database.
QTEST_APPLESS_MAIN(TestTituloRules)
#include "tst_titulo_rules.moc"
