/*
 * Appends the single CAB line to fLinhas, joining its fields in a fixed order with the base
 * class's formatters and asking Relogio for the date at that moment.
 */
#include "export/URegCAB.h"

TCAB::TCAB(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("CAB")) {
  Relogio = [] { return QDate::currentDate(); };
}

void TCAB::GerarLinhas() {
  const QString ymd = QStringLiteral("yyyymmdd");
  fLinhas << QStringLiteral("CAB") + GetStrTexto(QStringLiteral("120")) + GetStrTexto(NomeSistemaOrigem) +
                 GetStrData(Relogio(), ymd) + GetStrTexto(CodigoFortes) + GetStrData(DataInicio, ymd) +
                 GetStrData(DataFim, ymd) + GetStrTexto(Comentario) + GetStrTexto(QStringLiteral("N"));
}
