/*
 * Looks up default taxes by adding a condition with a bound value to the generic select, then
 * turns an unexpected number of rows into an error message.
 */
#include "registers/Blo/Impostos.h"

namespace Blo::Impostos {

using Dto::Impostos::TImpostosDto;

namespace {

QString Diverge(const QString& tabela, const char* quantidade) {
  return QStringLiteral("A quantidade de registros de ") + tabela + QStringLiteral(" encontrada diverge de ") +
         QLatin1String(quantidade) + QLatin1Char('.');
}

}  // namespace

// The failure paths fill in just the message, relying on a result that starts out as an error;
// success has to clear the flag.
TReturnCustom<TImpostosDto> TImpostosBlo::SelectByCfop(const QString& aCodCfop) {
  TReturnCustom<TImpostosDto> r;
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE") << QStringLiteral("  codCfop = ?");
  TReturnObjLst<TImpostosDto> lista = Ler(sql, {aCodCfop});
  // Frees the list on every return path. The single row is extracted before that, so it survives
  // the list and belongs to the caller.
  std::unique_ptr<TObjLst<TImpostosDto>> dono(lista.Value);
  if (lista.HasError) {
    r.Mensage = lista.Mensage;
    return r;
  }
  if (dono->Count() != 1) {
    r.Mensage = Diverge(TImpostosDto().GetTableName(), "um");
    return r;
  }
  TImpostosDto* linha = dono->Items(0);
  dono->Extract(linha);
  r.Value = linha;
  r.HasError = false;
  return r;
}

TReturnObjLst<TImpostosDto> TImpostosBlo::SelectByNcm(const QString& aCodNcm) {
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE") << QStringLiteral("  codNcm = ?") << QStringLiteral("ORDER BY operacao");
  TReturnObjLst<TImpostosDto> r = Ler(sql, {aCodNcm});
  if (r.HasError) return r;
  if (r.Value && r.Value->Count() >= 3) {
    // The rows stay in the result even when it is an error, so the caller still has to free the
    // list.
    r.HasError = true;
    r.Mensage = Diverge(TImpostosDto().GetTableName(), "dois");
  }
  return r;
}

}  // namespace Blo::Impostos
