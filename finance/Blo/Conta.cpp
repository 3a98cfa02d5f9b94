#include "finance/Blo/Conta.h"

namespace Blo::Conta {

QStringList TContaBlo::GetDefaultSelect() {
  QStringList sql = TBLO<TContaDto>::GetDefaultSelect();
  sql.insert(1, QStringLiteral("  p.razaoSocial,"));
  sql << QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = contas.idPessoa)");
  return sql;
}

QString TContaBlo::PadraoVinculo(std::int64_t idConta) {
  return QStringLiteral("%RST:") + QString::number(idConta) + QStringLiteral(" %");
}

TReturnObjLst<TContaDto> TContaBlo::Onde(const QStringList& condicoes, const QVariantList& valores,
                                         const QString& ordem) {
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE");
  for (int i = 0; i < condicoes.size(); ++i) sql << (i == 0 ? QStringLiteral("  ") : QStringLiteral("  AND ")) + condicoes[i];
  if (!ordem.isEmpty()) sql << QStringLiteral("ORDER BY ") + ordem;
  return Ler(sql, valores);
}

TReturnObjLst<TContaDto> TContaBlo::Vinculadas(const QString& status) {
  if (!Registro()) {
    TReturnObjLst<TContaDto> r;
    r.Mensage = QStringLiteral("Nenhum registro informado.");
    return r;
  }
  return Onde({QStringLiteral("contas.historico LIKE ?"), QStringLiteral("contas.status = ?")},
              {PadraoVinculo(Registro()->IdConta.Value()), status}, QStringLiteral("contas.idConta"));
}

TReturnObjLst<TContaDto> TContaBlo::GetContasVinculasBaixadas() { return Vinculadas(QStringLiteral("P")); }
TReturnObjLst<TContaDto> TContaBlo::GetContasVinculasEmAberto() { return Vinculadas(QStringLiteral("A")); }

TReturnObjLst<TContaDto> TContaBlo::GetDebitosEmAberto(std::int32_t idPessoa) {
  return Onde({QStringLiteral("contas.idPessoa = ?"), QStringLiteral("contas.tipo = 'C'"),
               QStringLiteral("contas.status = 'A'")},
              {idPessoa}, QStringLiteral("contas.dtVencimento"));
}

TReturnCustom<TContaDto> TContaBlo::SelectById(std::int64_t idConta) {
  TReturnCustom<TContaDto> r;
  TReturnObjLst<TContaDto> lista = Onde({QStringLiteral("contas.idConta = ?")}, {qlonglong(idConta)});
  std::unique_ptr<TObjLst<TContaDto>> dono(lista.Value);
  if (lista.HasError) {
    r.Mensage = lista.Mensage;
    return r;
  }
  if (!dono || dono->Count() != 1) {
    r.Mensage = QStringLiteral("A quantidade de registros de contas encontrada diverge de um.");
    return r;
  }
  r.Value = dono->Extract(dono->Items(0));
  r.HasError = false;
  return r;
}

TReturnObjLst<TContaDto> TContaBlo::SelectByOrigem(const QString& aOrigem, std::int64_t idOrigem) {
  return Onde({QStringLiteral("contas.tpOrigem = ?"), QStringLiteral("contas.idOrigem = ?")},
              {aOrigem, qlonglong(idOrigem)});
}

}  // namespace Blo::Conta
