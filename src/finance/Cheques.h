#pragma once
// The cheque register's rules: the list's conditions (the deposit list runs
// the same query, its values bound), the CPF/CNPJ mask by length, and what a
// save writes for the passing-on.

#include "kit/impressao/RelatorioConsulta.h"

#include <QDate>
#include <QString>

namespace financeiro {

inline constexpr char kRepassou[] = "Sim";
inline constexpr char kNaoRepassou[] = "Nao";

// The date column the list's period applies to.
enum class ColunaDataCheque { Cheque, BomPara, Repasse };

struct FiltroCheque {
    QString situacao; // "", "NÃO REPASSADO", "REPASSADO"
    QString cliente;  // NOME_CLI_CHEQUE; empty: any
    QString portador; // DESTINO_CHEQUE; empty: any
    bool periodo = false;
    ColunaDataCheque coluna = ColunaDataCheque::Cheque;
    QDate inicial, final_;
};

class Cheques {
public:
    // Every column of CONTROLE_CHEQUE under the filter's conditions, by DATA_CHEQUE.
    static relatorios::ConsultaRelatorio consulta(const FiltroCheque &filtro);
    // 11 characters: "999.999.999-99"; 14: "99.999.999/9999-99"; others as they are.
    static QString mascaraCpfCnpj(const QString &texto);
    // The text without the mask's characters ".", "/", "-".
    static QString semMascara(const QString &texto);
    // "Sim" when a passing-on date is given, else "Nao".
    static QString repassou(const QDate &dataRepasse);
};

} // namespace financeiro
