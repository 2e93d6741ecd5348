#pragma once
// Money amounts in Brazilian Portuguese words, as printed on payment booklets
// and invoices ("Um Mil, Um Reais e Um Centavo").

#include "platform/format/Money.h"

#include <QString>

// The words of the amount's absolute value, rounded to cents first.
QString ValorExtenso(double Valor);
QString ValorExtenso(qel::Money Valor);
// The words of a group of exactly three digits ("101" is "Cento e Um"); "" for
// "000" or anything that is not three digits.
QString CentenaExtenso(const QString &Grupo);
