#include "export/UDocumentosFortes.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uDTL.h"
#include "core/uSysErrors.h"
#include "core/UString.h"
#include "sale/records/uCalculo.h"

#include <algorithm>
#include <array>

namespace UDocumentosFortes {

namespace {

constexpr std::array<const char16_t*, 10> kCfopsSubstituicao{u"5401", u"5403", u"5405", u"5656", u"5652",
                                                             u"6401", u"6403", u"6405", u"6656", u"6652"};
constexpr std::array<const char16_t*, 23> kCfopsCombustivel{
    u"1651", u"1652", u"1653", u"1658", u"1659", u"1660", u"1661", u"1662", u"1663", u"1664", u"2651", u"2652",
    u"2653", u"2658", u"2659", u"2660", u"2661", u"2662", u"2663", u"2664", u"3651", u"3652", u"3653"};

template <size_t N>
bool NaLista(const std::array<const char16_t*, N>& lista, const QString& cfop) {
  return std::any_of(lista.begin(), lista.end(), [&](const char16_t* c) { return cfop == QStringView(c); });
}

}  // namespace

bool EmVigor(const QString& stMov) { return stMov == u"E"; }

bool RegimeNormal() { return Empresa.CRT == 3; }

TOrigemCSTs LerOrigemCSTs(QSqlDatabase conexao) {
  bool ok = false;
  const QVariant valor = GetConfig(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), 0, conexao);
  const int v = valor.toString().trimmed().toInt(&ok);
  return (!ok || v == 0) ? TOrigemCSTs::Cadastro : TOrigemCSTs::Movimentacao;
}

TColunasCST ColunasCST(TOrigemCSTs origem, bool entradaDoCadastro) {
  if (origem == TOrigemCSTs::Movimentacao)
    return {QStringLiteral("i.cstICMS"), QStringLiteral("i.cstCOFINS"), QStringLiteral("i.cstPIS")};
  if (entradaDoCadastro)
    return {QStringLiteral("p.cstICMSEnt"), QStringLiteral("p.cstCOFINSEnt"), QStringLiteral("p.cstPISEnt")};
  return {QStringLiteral("p.cstICMS"), QStringLiteral("p.cstCOFINS"), QStringLiteral("p.cstPIS")};
}

QString SQLGruposICMS(const TColunasCST& cst, bool normal, const QString& valorOperacao) {
  auto primeiro = [](const QString& expressao) {
    return QStringLiteral("SUBSTRING_INDEX(GROUP_CONCAT(COALESCE(%1, '') ORDER BY i.idItem, i.idMovimentacaoItem "
                          "SEPARATOR '\\t'), '\\t', 1)")
        .arg(expressao);
  };
  const QString grupo =
      normal ? QStringLiteral("i.codCfop") : QStringLiteral("i.codCfop, %1, %2, i.pICMS").arg(cst.COFINS, cst.PIS);
  return QStringLiteral(
             "SELECT i.codCfop, %1 AS pICMS, %2 AS cstICMS, %3 AS cstCOFINS, %4 AS cstPIS, "
             "COALESCE(%5, 0) AS valorOperacao, COALESCE(SUM(i.vICMS), 0) AS valorICMS, "
             "CASE WHEN SUM(i.vICMS) > 0 THEN COALESCE(SUM(i.bcICMS), 0) ELSE 0 END AS baseICMS "
             "FROM itens AS i JOIN produtos AS p ON (p.idProduto = i.idProduto) "
             "WHERE i.idMovimentacao = ? GROUP BY %6 ORDER BY %6")
      .arg(primeiro(QStringLiteral("i.pICMS")), primeiro(cst.ICMS), primeiro(cst.COFINS), primeiro(cst.PIS),
           valorOperacao, grupo);
}

int CodigoInteiro(const QString& codigo, int padrao) {
  bool ok = false;
  const int n = codigo.trimmed().toInt(&ok);
  return ok ? n : padrao;
}

bool UmDe(int codigo, std::initializer_list<int> codigos) {
  return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

QString CsosnParaCst(const QString& codigo, bool* conhecido) {
  if (conhecido) *conhecido = true;
  const int n = CodigoInteiro(codigo);
  switch (n) {
    case 101:
    case 102: return QStringLiteral("00");
    case 103:
    case 400: return QStringLiteral("40");
    case 201:
    case 202: return QStringLiteral("10");
    case 203: return QStringLiteral("30");
    case 300: return QStringLiteral("41");
    case 500: return QStringLiteral("60");
    case 900: return QStringLiteral("90");
    default: break;
  }
  if (n <= 100) return codigo.right(2);
  if (conhecido) *conhecido = false;
  return QStringLiteral("90");
}

QString ClasseTributacaoIcms(int cst) {
  if (cst == 0) return QStringLiteral("1");
  if (cst == 40 || cst == 41) return QStringLiteral("2");
  return QStringLiteral("3");
}

bool CfopSubstituicao(const QString& cfop) { return NaLista(kCfopsSubstituicao, cfop); }

bool CfopCombustivel(const QString& cfop) { return NaLista(kCfopsCombustivel, cfop); }

QString SimNao(bool valor) { return valor ? QStringLiteral("S") : QStringLiteral("N"); }

int InteiroDaColuna(const QString& texto, const QString& nome) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("%1: \"%2\" não é um número inteiro.").arg(nome, texto));
  return n;
}

int InteiroDaColuna(const UBaseFortes::TConsultaFortes& c, const char* coluna) {
  const QVariant v = c.Valor(coluna);
  return v.isNull() ? 0 : InteiroDaColuna(v.toString(), QLatin1String(coluna));
}

bool CstComBaseIcms(int cst) { return UmDe(cst, {0, 20, 101, 201}); }

QString DoisDigitos(int codigo) { return PreencherEsquerda(QString::number(codigo), QStringLiteral("0"), 2); }

Currency ValorPercentual(Currency base, Currency aliquota) {
  return Currency::FromDoubleHalfEven(base.ToDouble() * aliquota.ToDouble() / 100.0);
}

Currency ValorPercentualABNT(Currency base, Currency aliquota) {
  return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(base.ToDouble() * aliquota.ToDouble() / 100.0, -2));
}

QString SemQuebras(QString texto) {
  texto.remove(QLatin1Char('\r'));
  texto.remove(QLatin1Char('\n'));
  return texto;
}

QString InformacoesComplementares(const QString& infAdFisco, const QString& infCpl) {
  return SemQuebras(infAdFisco + QLatin1Char(' ') + infCpl);
}

}  // namespace UDocumentosFortes
