/*
 * Gives the manifest screens their fixed lists, their conversions between stored codes and combo
 * positions, and their picks of owners and vehicles. A pick builds a statement, runs it in a modal
 * lookup list and returns the chosen row as a map keyed by column title; the matching Aplicar
 * function copies that map into the vehicle dataset. The titles in the SELECT and those read by
 * the Aplicar functions therefore have to stay identical. Numbers of an AIDF are taken by a
 * conditional update that fails if the stored number has changed since it was read.
 */
#include "documents/forms/UManifestoComum.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "documents/forms/UServicosComum.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>

namespace TelasManifesto {

namespace {

struct TEstadoManifesto {
  const char* codigo;
  const char* nome;
};
// Estados and EstadosComNome are both built from this table, so a position means the same state in
// either list. Reordering the rows moves both together.
const TEstadoManifesto kEstadosManifesto[] = {
    {"AC", "Acre"},          {"AL", "Alagoas"},           {"AP", "Amapá"},
    {"AM", "Amazonas"},      {"BA", "Bahia"},             {"CE", "Ceará"},
    {"DF", "Distrito Federal"}, {"ES", "Espírito Santo"}, {"GO", "Goiás"},
    {"MA", "Maranhão"},      {"MT", "Mato Grosso"},       {"MS", "Mato Grosso do Sul"},
    {"MG", "Minas Gerais"},  {"PR", "Paraná"},            {"PB", "Paraíba"},
    {"PA", "Pará"},          {"PE", "Pernambuco"},        {"PI", "Piauí"},
    {"RJ", "Rio de Janeiro"}, {"RN", "Rio Grande do Norte"}, {"RS", "Rio Grande do Sul"},
    {"RO", "Rondônia"},      {"RR", "Roraima"},           {"SC", "Santa Catarina"},
    {"SE", "Sergipe"},       {"SP", "São Paulo"},         {"TO", "Tocantins"}};

QStringList ListaManifesto(std::initializer_list<const char*> itens) {
  QStringList l;
  for (const char* i : itens) l << QString::fromUtf8(i);
  return l;
}

// A column absent from the row yields an invalid QVariant, which also counts as null, so the
// result is empty in that case too.
QString TextoLinha(const QVariantMap& linha, const char* coluna) {
  const QVariant v = linha.value(QString::fromUtf8(coluna));
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

const QStringList& Estados() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The other lists below work the same way.
  static const QStringList l = [] {
    QStringList r;
    for (const TEstadoManifesto& e : kEstadosManifesto) r << QString::fromLatin1(e.codigo);
    return r;
  }();
  return l;
}

const QStringList& EstadosComNome() {
  static const QStringList l = [] {
    QStringList r;
    for (const TEstadoManifesto& e : kEstadosManifesto)
      r << QLatin1Char('[') + QString::fromLatin1(e.codigo) + QStringLiteral("] ") + QString::fromUtf8(e.nome);
    return r;
  }();
  return l;
}

const QStringList& Carrocerias() {
  static const QStringList l =
      ListaManifesto({"Não Aplicável", "Aberta", "Fechada/Baú", "Granelera", "Porta-contênier", "Sider"});
  return l;
}

const QStringList& Rodados() {
  static const QStringList l = ListaManifesto({"Truck", "Toco", "Cavalo Mecânico", "VAN", "Utilitário", "Outros"});
  return l;
}

const QStringList& Proprietarios() {
  static const QStringList l = ListaManifesto({"TAC Agregado", "TAC Independente", "Outros"});
  return l;
}

const QStringList& Situacoes() {
  static const QStringList l = ListaManifesto({"[M] Montando", "[A] Emitido", "[E] Encerrado", "[C] Cancelado"});
  return l;
}

QString TextoSituacao(const QString& letra) {
  // In "[E] Encerrado" the letter is at position 1 and the text starts at position 4, so " e "
  // gives "Encerrado". An entry added to Situacoes must keep this layout with a single letter.
  for (const QString& s : Situacoes())
    if (s.mid(1, 1) == letra.trimmed().toUpper()) return s.mid(4);
  return {};
}

QString DoisDigitos(int posicao) {
  // 3 gives "03" and 12 gives "12"; a combo without a choice, at -1, gives an empty text.
  return posicao < 0 ? QString() : QStringLiteral("%1").arg(posicao, 2, 10, QLatin1Char('0'));
}

int PosicaoDoCodigo(const QString& codigo, int deslocamento) {
  bool ok = false;
  const int n = codigo.trimmed().toInt(&ok);
  // Undoes DoisDigitos plus the offset of the list: with an offset of 1, "03" gives position 2 and
  // "00" gives -1. The number is read in base 10, so "08" is 8. An empty or non-numeric code gives
  // -1, which Selecionar turns into no choice.
  return ok ? n - deslocamento : -1;
}

void Selecionar(QComboBox* combo, int posicao) {
  combo->setCurrentIndex(posicao >= 0 && posicao < combo->count() ? posicao : -1);
}

bool Inteiro(const QString& texto, int* valor) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  // -1 is refused although it parses. The target is written only on success, so a caller's earlier
  // value survives a refusal.
  if (!ok || n == -1) return false;
  if (valor) *valor = n;
  return true;
}

std::function<QDateTime()>& Relogio() {
  // Handed out by reference so that a caller can assign another clock. An empty function tests
  // false, and Agora then falls back on the system time.
  static std::function<QDateTime()> r;
  return r;
}

QDateTime Agora() { return Relogio() ? Relogio()() : QDateTime::currentDateTime(); }

bool Escolher(QWidget* pai, QSqlDatabase conexao, const QString& titulo, const QStringList& sql,
              const QVariantMap& parametros, QVariantMap& linha, const QStringList& ocultas) {
  // The list lives only for this call, so the values of the chosen row are copied out before
  // returning.
  TlstAuxiliar lst(pai, conexao, true);
  lst.setWindowTitle(titulo);
  lst.zrqAuxiliar->SetSQL(sql);
  // Values are bound after the statement is set, since the parameters looked up here are those of
  // its text, and before the list is opened. A name the statement doesn't have is skipped.
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
    if (TParam* p = lst.zrqAuxiliar->Params().FindParam(it.key())) p->SetValue(it.value());
  for (const QString& c : ocultas) lst.SetOcultarCampo(c);
  lst.Open();
  // Accepting a list without rows counts as no choice, and linha is then left untouched.
  if (TelasServicos::MostrarLista()(lst) != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return false;
  // Goes over the fields of the query, not the visible columns, so hidden columns reach the map as
  // well. FieldName is the alias given in the SELECT, such as "Placa".
  for (int i = 0; i < lst.zrqAuxiliar->FieldCount(); ++i) {
    const TField& f = lst.zrqAuxiliar->Fields(i);
    linha.insert(f.FieldName, f.Value());
  }
  return true;
}

bool EscolherProprietario(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha) {
  // The parentheses around the OR tests keep the carrier condition in force whichever column
  // matches the search. The LEFT JOIN keeps people who have no city on record.
  return Escolher(
      pai, conexao, QStringLiteral("Lista auxiliar de Pessoas"),
      {QString::fromUtf8("SELECT p.idPessoa AS \"Cód. Proprietário\", p.razaoSocial AS \"Razão Social\","),
       QStringLiteral("  p.cpfCnpj AS \"CPF / CNPJ\", p.rgIe AS \"RG / IE\", p.rntc AS \"RNTRC\", c.uf AS \"UF\","),
       QString::fromUtf8("  c.cidade AS \"Cidade\", p.bairro AS \"Bairro\", p.logradouro AS \"Logradouro\", p.numero AS \"Número\""),
       QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
       QStringLiteral("WHERE p.tpTransportador = 'S'"),
       QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\""),
       QStringLiteral("  OR p.rgIe LIKE \"%%\" OR p.rntc LIKE \"%%\" OR c.uf LIKE \"%%\" OR c.cidade LIKE \"%%\""),
       QStringLiteral("  OR p.bairro LIKE \"%%\" OR p.logradouro LIKE \"%%\" OR p.numero LIKE \"%%\""),
       QStringLiteral("  OR p.placaVeiculo LIKE \"%%\" OR p.ufVeiculo LIKE \"%%\")"),
       QStringLiteral("ORDER BY p.razaoSocial")},
      {}, linha);
}

// The state column is a parameter because the two lookups title it differently: the list of people
// has "UF", while in the list of vehicles "UF" is the vehicle's own state and the owner's is "UF
// Proprietário".
void AplicarProprietario(TQuery& v, const QVariantMap& l, const QString& colunaUF) {
  v.FieldByName(QStringLiteral("idPessoa")).SetValue(l.value(QString::fromUtf8("Cód. Proprietário")));
  v.FieldByName(QStringLiteral("razaoSocial")).SetValue(l.value(QString::fromUtf8("Razão Social")));
  const QString documento = TextoLinha(l, "CPF / CNPJ");
  v.FieldByName(QStringLiteral("cpfCnpj")).SetAsString(documento);
  // 14 characters is the length of a CNPJ without punctuation. With an 11-digit CPF the field rgIe
  // is not written.
  if (documento.size() == 14) v.FieldByName(QStringLiteral("rgIe")).SetValue(l.value(QStringLiteral("RG / IE")));
  v.FieldByName(QStringLiteral("ufPes")).SetValue(l.value(colunaUF));
  v.FieldByName(QStringLiteral("rntc")).SetValue(l.value(QStringLiteral("RNTRC")));
}

bool EscolherVeiculo(QWidget* pai, QSqlDatabase conexao, bool reboque, QVariantMap& linha) {
  struct TColunaVeiculo {
    const char* expressao;
    const char* titulo;
    bool tracao;  // shown for traction vehicles only
  };
  // Each entry supplies both a selected column and its search test, so the two can't drift apart.
  // The titles are the keys AplicarVeiculo and AplicarProprietario read.
  static const TColunaVeiculo kColunas[] = {
      {"v.cInt", "Cód. Interno", false},        {"v.tpCar", "Tipo Carroceria", false},
      {"v.placaVeiculo", "Placa", false},       {"v.tara", "Tara", false},
      {"v.RENAVAM", "RENAVAM", false},          {"v.UF", "UF", false},
      {"v.tpRod", "Tipo Rodado", true},         {"v.capKG", "Capacidade KG", false},
      {"v.capM3", "Capacidade M3", false},      {"v.tipoProp", "Tipo Proprietário", false},
      {"v.idPessoa", "Cód. Proprietário", false}, {"p.razaoSocial", "Razão Social", false},
      {"p.cpfCnpj", "CPF / CNPJ", false},       {"p.rgIe", "RG / IE", false},
      {"p.rntc", "RNTRC", false},               {"c.uf", "UF Proprietário", false},
      {"c.cidade", "Cidade", false},            {"p.bairro", "Bairro", false},
      {"p.logradouro", "Logradouro", false},    {"p.numero", "Número", false}};
  QStringList colunas, testes;
  for (const TColunaVeiculo& c : kColunas) {
    if (c.tracao && reboque) continue;
    colunas << QString::fromLatin1(c.expressao) + QStringLiteral(" AS \"") + QString::fromUtf8(c.titulo) + QLatin1Char('"');
    testes << QString::fromLatin1(c.expressao) + QStringLiteral(" LIKE \"%%\"");
  }
  // The wheelset column is left out of the trailer list but can still be searched.
  if (reboque) testes << QStringLiteral("v.tpRod LIKE \"%%\"");
  // The same statement serves both kinds: tipoVeiculo is bound to "R" for trailers and "T" for
  // traction vehicles. Grouping by plate leaves one line for a vehicle recorded several times.
  return Escolher(pai, conexao,
                  reboque ? QStringLiteral("Lista auxiliar de Reboques") : QString::fromUtf8("Lista auxiliar de Veículos"),
                  {QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")),
                   QStringLiteral("FROM veiculos AS v LEFT JOIN pessoas AS p ON (p.idPessoa = v.idPessoa)"),
                   QStringLiteral("  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
                   QStringLiteral("WHERE v.tipo = :tipoVeiculo AND (") + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                   QStringLiteral("GROUP BY v.placaVeiculo")},
                  {{QStringLiteral("tipoVeiculo"), reboque ? QStringLiteral("R") : QStringLiteral("T")}}, linha);
}

void AplicarVeiculo(TQuery& v, const QVariantMap& l, bool reboque) {
  const auto copiar = [&](const char* campo, const char* coluna) {
    v.FieldByName(QString::fromLatin1(campo)).SetValue(l.value(QString::fromUtf8(coluna)));
  };
  copiar("cInt", "Cód. Interno");
  copiar("tpCar", "Tipo Carroceria");
  copiar("placaVeiculo", "Placa");
  copiar("tara", "Tara");
  copiar("RENAVAM", "RENAVAM");
  copiar("UF", "UF");
  // The trailer lookup has no "Tipo Rodado" column, so copying it there would overwrite the field
  // with an empty value.
  if (!reboque) copiar("tpRod", "Tipo Rodado");
  copiar("capKG", "Capacidade KG");
  copiar("capM3", "Capacidade M3");
  const QVariant dono = l.value(QString::fromUtf8("Cód. Proprietário"));
  // Without an owner in the chosen row, null or 0, the function stops here and none of the owner
  // fields are touched.
  if (dono.isNull() || dono.toLongLong() == 0) return;
  AplicarProprietario(v, l, QString::fromUtf8("UF Proprietário"));
  copiar("tipoProp", "Tipo Proprietário");
}

// A query that lacks the field idPessoa also counts as having no owner.
bool TemProprietario(const TQuery& v) {
  const TField* f = v.FindField(QStringLiteral("idPessoa"));
  return f && !f->IsNull() && f->AsLargeInt() != 0;
}

void LimparProprietario(TQuery& v) {
  // These are the fields AplicarProprietario writes, plus tipoProp, which AplicarVeiculo adds.
  for (const char* c : {"idPessoa", "razaoSocial", "cpfCnpj", "rgIe", "rntc", "ufPes", "tipoProp"})
    v.FieldByName(QString::fromLatin1(c)).Clear();
}

void RegraProprietario(bool ligado, QWidget* botao, QComboBox* tipos, TQuery* veiculo) {
  botao->setEnabled(ligado);
  tipos->setEnabled(ligado);
  if (ligado) {
    // Filled only when empty, so applying the rule again while the box is ticked keeps the kind
    // already chosen. The first fill leaves nothing selected.
    if (tipos->count() == 0) {
      tipos->addItems(Proprietarios());
      tipos->setCurrentIndex(-1);
    }
    return;
  }
  // The controls are reset before the dataset is looked at, so this happens even when there is no
  // open vehicle query.
  tipos->clear();
  if (!veiculo || !veiculo->Active()) return;
  // Clearing fields needs a dataset in edit or insert; a row already in one of these states is not
  // put in edit again.
  if (veiculo->State() != TDataSetState::dsEdit && veiculo->State() != TDataSetState::dsInsert) veiculo->Edit();
  LimparProprietario(*veiculo);
}

int TomarNumeroMDF(QSqlDatabase conexao, std::int64_t idAidf) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT ultimoNumero FROM aidfs WHERE idAidf = ?"),
                       {QVariant::fromValue<qlonglong>(idAidf)});
  if (!q.next()) throw Exception(QStringLiteral("Cadastre a AIDF ") + QString::number(idAidf));
  // The value is passed on as read, null included, because the update has to compare against
  // exactly what was stored.
  return TomarNumeroMDF(conexao, idAidf, q.value(0));
}

int TomarNumeroMDF(QSqlDatabase conexao, std::int64_t idAidf, const QVariant& lido) {
  // A stored 41 gives 42, and a null gives 1.
  const int numero = (lido.isNull() ? 0 : lido.toInt()) + 1;
  QSqlQuery u(conexao);
  // In SQL a comparison with NULL by "=" is never true, so an AIDF without a number needs its own
  // condition.
  if (lido.isNull())
    ExecutarSQLPreparado(u, QStringLiteral("UPDATE aidfs SET ultimoNumero = ? WHERE idAidf = ? AND ultimoNumero IS NULL"),
                         {numero, QVariant::fromValue<qlonglong>(idAidf)});
  else
    ExecutarSQLPreparado(u, QStringLiteral("UPDATE aidfs SET ultimoNumero = ? WHERE idAidf = ? AND ultimoNumero = ?"),
                         {numero, QVariant::fromValue<qlonglong>(idAidf), lido});
  // If two stations both read 41 and the first stores 42, the second finds no row that still holds
  // 41. Its update changes nothing, and it raises here instead of handing out 42 twice.
  if (u.numRowsAffected() != 1)
    throw Exception(QString::fromUtf8("A AIDF foi alterada por outra estação. Tente novamente."));
  return numero;
}

}  // namespace TelasManifesto
