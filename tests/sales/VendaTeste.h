#pragma once
// Sales written straight into the shop database for the printing tests: the
// company row, users, customers, products, sales with their items and
// receivables, and the settings the printouts read.

#include "platform/firebird/Connection.h"
#include "util/Configuracao.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QTime>

namespace vendateste {

// The shop folder as the program's working folder while this lives (the
// printouts find "VAZIA.JPG" there); the folder before comes back after.
class PastaDeTrabalho {
public:
    explicit PastaDeTrabalho(const QString &pasta)
        : m_anterior(QDir::currentPath())
    {
        QDir::setCurrent(pasta);
    }
    ~PastaDeTrabalho() { QDir::setCurrent(m_anterior); }
    PastaDeTrabalho(const PastaDeTrabalho &) = delete;
    PastaDeTrabalho &operator=(const PastaDeTrabalho &) = delete;

private:
    QString m_anterior;
};

// Writes Config.ini keys (the test fails when it cannot).
void configurar(const Configuracao::Valores &valores);

// The single company row, replacing any other.
void empresa(fb::Connection &db);

int usuario(fb::Connection &db, const QString &nome);
int cliente(fb::Connection &db, const QString &nome, const QString &endereco = {}, const QString &bairro = {},
            const QString &cidade = {}, const QString &estado = {}, const QString &cep = {});
int clienteBalcao(fb::Connection &db);
int formaPagamento(fb::Connection &db, const QString &descricao);
void produto(fb::Connection &db, const QString &codigo, const QString &descricao, bool comprovante = false,
             const QString &embalagem = {}, const QString &lavavel = {});

struct Venda {
    int cliente = 0;
    int usuario = 0;
    int pagamento1 = 1;
    int pagamento2 = 0;
    double desconto = 0, frete = 0, total = 0;
    QString status = QStringLiteral("FINALIZADO");
    QString nota;
    QString obs;
    QDate data = QDate(2024, 3, 15);
    QTime hora = QTime(10, 30);
    int numero = 0; // 0: the generator's
};
int venda(fb::Connection &db, const Venda &v);
void item(fb::Connection &db, int venda, const QString &produto, const QString &descricao, double quantidade,
          double unitario, double desconto = 0, int usuario = 0);
void receber(fb::Connection &db, int venda, int cliente, const QDate &vencimento, double valor,
             const QString &status = QStringLiteral("N"));

// The sale the layouts are compared on: counter customer with the name
// typed on it, two payment forms, three receivables, three items.
struct Exemplo {
    int venda = 0;
    int usuario = 0;
    int balcao = 0;
};
Exemplo vendaExemplo(fb::Connection &db);

} // namespace vendateste
