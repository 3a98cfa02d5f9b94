/*
 * Reads and writes rows of `pessoas` through one table of columns, from which both the SELECT and
 * the INSERT or UPDATE text are built. On a write, Gravar settles the key and the country, then
 * takes each column's value through ValorDoRegistro and binds it by the column's kind. On a read,
 * SelectByCpfCnpj hands the fields of the found row to CopiarParaRegistro, which picks the setter
 * by field name. Both work on the one record the object holds, so a successful search or a failed
 * write replaces what an earlier call left there.
 */
#include "registers/uBloPessoas.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/UString.h"
#include "core/uClassErrors.h"
#include "core/uCustomField.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>

#include <functional>
#include <iterator>

#include <memory>

namespace {

// Tells Gravar how to bind a column: as text, as an integer, as an amount converted by
// CurrencySQL, or as a date that may be null. Reading does not use it; there the setter table that
// holds the name decides the conversion.
enum class TTipoColuna { Texto, Inteiro, Valor, Data };

// One entry of the column table. The name serves as SQL column, as parameter name and as key of
// the lookups below, so its spelling, case included, must agree in each place. A new column needs
// an entry in kColunas, a reader in ValorDoRegistro and a setter in one table of
// CopiarParaRegistro.
struct TColunaPessoa {
  const char* nome;
  TTipoColuna tipo;
};

// The columns written and read, in statement order.
const TColunaPessoa kColunas[] = {
    {"idPessoa", TTipoColuna::Inteiro},      {"tpCliente", TTipoColuna::Texto},
    {"tpFornecedor", TTipoColuna::Texto},    {"tpTransportador", TTipoColuna::Texto},
    {"tpFuncionario", TTipoColuna::Texto},   {"tpVendedor", TTipoColuna::Texto},
    {"tpCredenciada", TTipoColuna::Texto},   {"tpBeneficiario", TTipoColuna::Texto},
    {"tpFinanceira", TTipoColuna::Texto},    {"codCidade", TTipoColuna::Texto},
    {"status", TTipoColuna::Texto},          {"codPais", TTipoColuna::Texto},
    {"tipo", TTipoColuna::Texto},            {"idClassificacao", TTipoColuna::Inteiro},
    {"idContador", TTipoColuna::Inteiro},    {"mensalista", TTipoColuna::Texto},
    {"tipoMensalidade", TTipoColuna::Texto}, {"razaoSocial", TTipoColuna::Texto},
    {"nomeFantasia", TTipoColuna::Texto},    {"cpfCnpj", TTipoColuna::Texto},
    {"rgIe", TTipoColuna::Texto},            {"im", TTipoColuna::Texto},
    {"suframa", TTipoColuna::Texto},         {"bairro", TTipoColuna::Texto},
    {"logradouro", TTipoColuna::Texto},      {"numero", TTipoColuna::Texto},
    {"complemento", TTipoColuna::Texto},     {"cep", TTipoColuna::Texto},
    {"tel", TTipoColuna::Texto},             {"cel", TTipoColuna::Texto},
    {"email", TTipoColuna::Texto},           {"salarioFixo", TTipoColuna::Valor},
    {"comissaoVenda", TTipoColuna::Valor},   {"comissaoServico", TTipoColuna::Valor},
    {"limiteCredito", TTipoColuna::Valor},   {"obs", TTipoColuna::Texto},
    {"placaVeiculo", TTipoColuna::Texto},    {"ufVeiculo", TTipoColuna::Texto},
    {"rntc", TTipoColuna::Texto},            {"diaVencimento", TTipoColuna::Inteiro},
    {"dtNascimento", TTipoColuna::Data},     {"profissao", TTipoColuna::Texto},
    {"nomeMae", TTipoColuna::Texto},         {"estadoCivil", TTipoColuna::Texto},
    {"adicional", TTipoColuna::Texto},       {"contratoNumero", TTipoColuna::Texto},
    {"contratoData", TTipoColuna::Data},     {"contratoValor", TTipoColuna::Valor},
    {"idFaixaPreco", TTipoColuna::Inteiro},  {"dtAdmissao", TTipoColuna::Data},
    {"dtSaida", TTipoColuna::Data},          {"idRota", TTipoColuna::Inteiro},
    {"ordem", TTipoColuna::Inteiro},         {"pRT", TTipoColuna::Valor},
    {"coordenadas", TTipoColuna::Texto},
};

// The record's value of a column (texts as text, numbers, amounts, dates).
QVariant ValorDoRegistro(const TPessoaDto& r, const QString& c) {
  // Built on the first call and shared by later ones. fromValue keeps the property's own type,
  // which matters for amounts, since Gravar takes them back out as Currency.
  static const QHash<QString, std::function<QVariant(const TPessoaDto&)>> leitores = {
      {"idPessoa", [](const TPessoaDto& p) { return QVariant(p.Idpessoa()); }},
#define TARV_LER(coluna, prop) {coluna, [](const TPessoaDto& p) { return QVariant::fromValue(p.prop()); }}
      TARV_LER("tpCliente", Tpcliente),           TARV_LER("tpFornecedor", Tpfornecedor),
      TARV_LER("tpTransportador", Tptransportador), TARV_LER("tpFuncionario", Tpfuncionario),
      TARV_LER("tpVendedor", Tpvendedor),         TARV_LER("tpCredenciada", Tpcredenciada),
      TARV_LER("tpBeneficiario", Tpbeneficiario), TARV_LER("tpFinanceira", Tpfinanceira),
      TARV_LER("codCidade", Codcidade),           TARV_LER("status", Status),
      TARV_LER("codPais", Codpais),               TARV_LER("tipo", Tipo),
      TARV_LER("idClassificacao", Idclassificacao), TARV_LER("idContador", Idcontador),
      TARV_LER("mensalista", Mensalista),         TARV_LER("tipoMensalidade", Tipomensalidade),
      TARV_LER("razaoSocial", Razaosocial),       TARV_LER("nomeFantasia", Nomefantasia),
      TARV_LER("cpfCnpj", Cpfcnpj),               TARV_LER("rgIe", Rgie),
      TARV_LER("im", Im),                         TARV_LER("suframa", Suframa),
      TARV_LER("bairro", Bairro),                 TARV_LER("logradouro", Logradouro),
      TARV_LER("numero", Numero),                 TARV_LER("complemento", Complemento),
      TARV_LER("cep", Cep),                       TARV_LER("tel", Tel),
      TARV_LER("cel", Cel),                       TARV_LER("email", Email),
      TARV_LER("salarioFixo", Salariofixo),       TARV_LER("comissaoVenda", Comissaovenda),
      TARV_LER("comissaoServico", Comissaoservico), TARV_LER("limiteCredito", Limitecredito),
      TARV_LER("obs", Obs),                       TARV_LER("placaVeiculo", Placaveiculo),
      TARV_LER("ufVeiculo", Ufveiculo),           TARV_LER("rntc", Rntc),
      TARV_LER("diaVencimento", Diavencimento),   TARV_LER("dtNascimento", Dtnascimento),
      TARV_LER("profissao", Profissao),           TARV_LER("nomeMae", Nomemae),
      TARV_LER("estadoCivil", Estadocivil),       TARV_LER("adicional", Adicional),
      TARV_LER("contratoNumero", Contratonumero), TARV_LER("contratoData", Contratodata),
      TARV_LER("contratoValor", Contratovalor),   TARV_LER("idFaixaPreco", Idfaixapreco),
      TARV_LER("dtAdmissao", Dtadmissao),         TARV_LER("dtSaida", Dtsaida),
      TARV_LER("idRota", Idrota),                 TARV_LER("ordem", Ordem),
      TARV_LER("pRT", Prt),                       TARV_LER("coordenadas", Coordenadas),
#undef TARV_LER
  };
  // A name without a reader gives an empty std::function, and calling that throws
  // std::bad_function_call; inside Gravar it ends in the catch block as a failed write.
  return leitores.value(c)(r);
}

// Copies a column of the current row into the record.
void CopiarParaRegistro(TPessoaDto& r, const TField& f) {
  const QString c = f.FieldName;
  using S = void (TPessoaDto::*)(const QString&);
  using I = void (TPessoaDto::*)(const int&);
  using V = void (TPessoaDto::*)(const Currency&);
  using D = void (TPessoaDto::*)(const QDate&);
  // The setters are split by argument type because one hash holds one type of member pointer. A
  // name belongs in just one of the four tables.
  static const QHash<QString, S> textos = {
      {"tpCliente", &TPessoaDto::SetTpcliente},         {"tpFornecedor", &TPessoaDto::SetTpfornecedor},
      {"tpTransportador", &TPessoaDto::SetTptransportador}, {"tpFuncionario", &TPessoaDto::SetTpfuncionario},
      {"tpVendedor", &TPessoaDto::SetTpvendedor},       {"tpCredenciada", &TPessoaDto::SetTpcredenciada},
      {"tpBeneficiario", &TPessoaDto::SetTpbeneficiario}, {"tpFinanceira", &TPessoaDto::SetTpfinanceira},
      {"codCidade", &TPessoaDto::SetCodcidade},         {"status", &TPessoaDto::SetStatus},
      {"codPais", &TPessoaDto::SetCodpais},             {"tipo", &TPessoaDto::SetTipo},
      {"mensalista", &TPessoaDto::SetMensalista},       {"tipoMensalidade", &TPessoaDto::SetTipomensalidade},
      {"razaoSocial", &TPessoaDto::SetRazaosocial},     {"nomeFantasia", &TPessoaDto::SetNomefantasia},
      {"cpfCnpj", &TPessoaDto::SetCpfcnpj},             {"rgIe", &TPessoaDto::SetRgie},
      {"im", &TPessoaDto::SetIm},                       {"suframa", &TPessoaDto::SetSuframa},
      {"bairro", &TPessoaDto::SetBairro},               {"logradouro", &TPessoaDto::SetLogradouro},
      {"numero", &TPessoaDto::SetNumero},               {"complemento", &TPessoaDto::SetComplemento},
      {"cep", &TPessoaDto::SetCep},                     {"tel", &TPessoaDto::SetTel},
      {"cel", &TPessoaDto::SetCel},                     {"email", &TPessoaDto::SetEmail},
      {"obs", &TPessoaDto::SetObs},                     {"placaVeiculo", &TPessoaDto::SetPlacaveiculo},
      {"ufVeiculo", &TPessoaDto::SetUfveiculo},         {"rntc", &TPessoaDto::SetRntc},
      {"profissao", &TPessoaDto::SetProfissao},         {"nomeMae", &TPessoaDto::SetNomemae},
      {"estadoCivil", &TPessoaDto::SetEstadocivil},     {"adicional", &TPessoaDto::SetAdicional},
      {"contratoNumero", &TPessoaDto::SetContratonumero}, {"coordenadas", &TPessoaDto::SetCoordenadas},
  };
  static const QHash<QString, I> inteiros = {
      {"idClassificacao", &TPessoaDto::SetIdclassificacao}, {"idContador", &TPessoaDto::SetIdcontador},
      {"diaVencimento", &TPessoaDto::SetDiavencimento},     {"idFaixaPreco", &TPessoaDto::SetIdfaixapreco},
      {"idRota", &TPessoaDto::SetIdrota},                   {"ordem", &TPessoaDto::SetOrdem},
  };
  static const QHash<QString, V> valores = {
      {"salarioFixo", &TPessoaDto::SetSalariofixo},     {"comissaoVenda", &TPessoaDto::SetComissaovenda},
      {"comissaoServico", &TPessoaDto::SetComissaoservico}, {"limiteCredito", &TPessoaDto::SetLimitecredito},
      {"contratoValor", &TPessoaDto::SetContratovalor}, {"pRT", &TPessoaDto::SetPrt},
  };
  static const QHash<QString, D> datas = {
      {"dtNascimento", &TPessoaDto::SetDtnascimento}, {"contratoData", &TPessoaDto::SetContratodata},
      {"dtAdmissao", &TPessoaDto::SetDtadmissao},     {"dtSaida", &TPessoaDto::SetDtsaida},
  };
  // The key goes in through ForceId because SetIdpessoa loads the person of that id from the
  // database, which is not wanted in the middle of a copy. For the other names, value() returns a
  // null member pointer when a table lacks the name, so the test falls through to the next table:
  // "ordem" misses textos and is found in inteiros. A name found in none of them changes nothing.
  if (c == QLatin1String("idPessoa")) r.ForceId(f.AsInteger());
  else if (auto s = textos.value(c)) (r.*s)(f.AsString());
  else if (auto i = inteiros.value(c)) (r.*i)(f.AsInteger());
  else if (auto v = valores.value(c)) (r.*v)(f.AsCurrency());
  else if (auto d = datas.value(c)) (r.*d)(f.AsDate());
}

}  // namespace

// Decides by the state stored with the city: a row with uf BA gives true, while a code without a
// row, an empty uf or "EX" gives false.
bool CidadeDoBrasil(QSqlDatabase conector, const QString& codCidade) {
  const QString codigo = codCidade.trimmed();
  // These two cases are settled without a query.
  if (codigo.isEmpty() || codigo == QLatin1String("9999999")) return false;
  QSqlQuery q(conector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT uf FROM cidades WHERE codCidade = ?"), {codigo});
  // next() must come first, as it moves the query onto the row that value(0) reads.
  return q.next() && !q.value(0).toString().isEmpty() && q.value(0).toString() != QLatin1String("EX");
}

// A given code wins and is returned trimmed, without a look at the city table; "0" counts as not
// given. So "0" with a city whose uf is SP yields "1058", and an empty code with city "9999999"
// yields an empty text.
QString PaisDaPessoa(QSqlDatabase conector, const QString& codPais, const QString& codCidade) {
  const QString pais = codPais.trimmed();
  if (!pais.isEmpty() && pais != QLatin1String("0")) return pais;
  return CidadeDoBrasil(conector, codCidade) ? QStringLiteral("1058") : QString();
}

// The record is created once here and only refilled afterwards, so the pointer from Registro stays
// the same for the life of the object.
TPessoasBlo::TPessoasBlo(QSqlDatabase conector) : fConector(conector), fRegistro(new TPessoaDto(conector)) {}

void TPessoasBlo::Clear() { fRegistro->Clear(); }

// Builds the statement and binds it in two passes over kColunas, and both must skip the same
// columns. The whole body sits in the try block, so a failure to get a key is reported in the same
// way as a failed write.
void TPessoasBlo::Gravar() {
  try {
    // Fixed before a key is assigned, because ForceId below makes Idpessoa positive and the choice
    // could no longer be read from it.
    const bool atualizar = fRegistro->Idpessoa() > 0;
    if (!atualizar) {
      std::unique_ptr<TQuery> id = CriarQuery(fConector, QStringLiteral("SELECT getId(\"pessoas\") AS id"), true);
      // ForceId stores the key alone; SetIdpessoa would look up the person of that id and
      // overwrite the values waiting to be written.
      fRegistro->ForceId(id->FieldByName(QStringLiteral("id")).AsInteger());
    }
    // Read once and used in both loops. Without a city, an update leaves the stored one as it is,
    // and an insert gets the column's default instead of an empty text, which names no city.
    const bool comCidade = !fRegistro->Codcidade().isEmpty();
    // Must run before the values are bound. The result goes back into the record, so the caller
    // sees the country that was sent to the table.
    fRegistro->SetCodpais(PaisDaPessoa(fConector, fRegistro->Codpais(), fRegistro->Codcidade()));
    QStringList sql{atualizar ? QStringLiteral("UPDATE pessoas") : QStringLiteral("INSERT INTO pessoas"),
                    QStringLiteral("SET")};
    QStringList linhas;
    for (const TColunaPessoa& c : kColunas) {
      const QString nome = QString::fromLatin1(c.nome);
      if (nome == QLatin1String("codCidade") && !comCidade) continue;
      linhas << QStringLiteral("  ") + nome + QStringLiteral(" = :") + nome;
    }
    // Commas are added after the skipping, so the last assignment gets none whether or not the
    // city was left out.
    for (int i = 0; i < linhas.size(); ++i) sql << linhas[i] + (i + 1 < linhas.size() ? QStringLiteral(",") : QString());
    // The same name stands in SET and in WHERE, so the key is assigned its own value and one
    // parameter fills both places.
    if (atualizar) sql << QStringLiteral("WHERE idPessoa = :idPessoa");

    auto q = std::make_unique<TQuery>();
    q->SetConnection(fConector);
    q->SetSQL(sql);
    for (const TColunaPessoa& c : kColunas) {
      const QString nome = QString::fromLatin1(c.nome);
      if (nome == QLatin1String("codCidade") && !comCidade) continue;
      QVariant v = ValorDoRegistro(*fRegistro, nome);
      // The cuts touch only the bound value; the record keeps the full text. A razaoSocial of 40 A
      // and 20 B is stored as 40 A and 5 B, and numero "123456" as "23456".
      if (nome == QLatin1String("razaoSocial") || nome == QLatin1String("nomeFantasia"))
        v = Esquerda(v.toString(), 45);
      else if (nome == QLatin1String("numero"))
        v = Direita(v.toString(), 5);
      TParam& p = q->ParamByName(nome);
      switch (c.tipo) {
        case TTipoColuna::Texto: p.SetAsString(v.toString()); break;
        case TTipoColuna::Inteiro: p.SetAsInteger(v.toInt()); break;
        case TTipoColuna::Valor: p.SetValue(CampoUtil::CurrencySQL(v.value<Currency>())); break;
        // An unset date is invalid in the record and goes to the table as NULL.
        case TTipoColuna::Data: p.SetValue(v.toDate().isValid() ? QVariant(v.toDate()) : QVariant()); break;
      }
    }
    q->ExecSQL();
  } catch (const std::exception& e) {
    // Assigning id 0 goes through the loading setter, which finds nobody and leaves the whole
    // record empty, not just the key.
    if (fRegistro) fRegistro->SetIdpessoa(0);
    throw Exception(QStringLiteral("TPessoasBlo.Gravar: Erro ao Gravar Pessoas.\r") + QString::fromUtf8(e.what()));
  }
}

// Compares the text without removing or adding punctuation: "11222333000181" does not find a row
// holding "11.222.333/0001-81". If several rows match, the first one returned is used.
TPessoaDto* TPessoasBlo::SelectByCpfCnpj(const QString& cpfCnpj) {
  if (cpfCnpj.isEmpty()) throw EParamError(QStringLiteral("Informe o CPF/CNPJ da pessoa"));
  QStringList sql{QStringLiteral("SELECT")};
  const int n = int(std::size(kColunas));
  for (int i = 0; i < n; ++i)
    sql << QStringLiteral("  ") + QString::fromLatin1(kColunas[i].nome) + (i + 1 < n ? QStringLiteral(",") : QString());
  sql << QStringLiteral("FROM pessoas") << QStringLiteral("WHERE") << QStringLiteral("  cpfCnpj = :cpfCnpj");
  auto q = std::make_unique<TQuery>();
  q->SetConnection(fConector);
  q->ReadOnly = true;
  q->SetSQL(sql);
  q->ParamByName(QStringLiteral("cpfCnpj")).SetAsString(cpfCnpj);
  q->Open();
  // Returns before Clear, so that a miss keeps the record's previous content.
  if (q->IsEmpty()) return nullptr;
  // Emptied first because the copy below covers only the listed columns and would leave the rest
  // of the previous person in place.
  fRegistro->Clear();
  for (int i = 0; i < q->FieldCount(); ++i) CopiarParaRegistro(*fRegistro, q->Fields(i));
  // This is the object's own record, not a copy: the next successful search overwrites it.
  return fRegistro;
}
