#include "export/UBaseFortes.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace UBaseFortes {

namespace {
const QString kBarra = QStringLiteral("|");

// The import files' date patterns (months "mm", minutes "nn") as Qt's.
QString FormatoQt(const QString& formato) {
  QString f = formato;
  if (!f.contains(QLatin1Char('h'))) f.replace(QStringLiteral("mm"), QStringLiteral("MM"));
  f.replace(QStringLiteral("nn"), QStringLiteral("mm"));
  return f;
}
}  // namespace

QString TBaseEFD::GetStrTexto(const QString& valor, bool informar) {
  if (!informar) return kBarra;
  // A control character inside the text (a line break, a tab) would split the record: a blank.
  QString limpo = ControlesEmBranco(RemoverCaracteresEspeciais(valor, false));
  limpo.replace(QLatin1Char('|'), QLatin1Char(' '));
  return kBarra + limpo;
}

QString TBaseEFD::GetStrValor(Currency valor, int qDecimais, bool informar) {
  if (!informar) return kBarra;
  return kBarra + valor.ToString(qDecimais).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TBaseEFD::GetStrInteiro(std::int64_t valor, bool informar) {
  if (!informar) return kBarra;
  return kBarra + QString::number(valor);
}

QString TBaseEFD::GetStrData(const QDateTime& valor, const QString& formato, bool informar) {
  if (!informar) return kBarra;
  const QDateTime d = valor.isValid() ? valor : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  return kBarra + d.toString(FormatoQt(formato));
}

QString TBaseEFD::GetStrData(const QDate& valor, const QString& formato, bool informar) {
  return GetStrData(valor.isValid() ? valor.startOfDay() : QDateTime(), formato, informar);
}

QString TBaseEFD::GetStrLogico(bool valor, bool informar) {
  if (!informar) return kBarra;
  return kBarra + (valor ? QStringLiteral("S") : QStringLiteral("N"));
}

QString TBaseEFD::GetStrZeros(std::int64_t valor, int tamanho, bool informar) {
  if (!informar) return kBarra;
  return kBarra + PreencherEsquerda(QString::number(valor), QStringLiteral("0"), tamanho);
}

TRegistroFortes::TRegistroFortes(QSqlDatabase conexao, const QString& identificador)
    : fConexao(conexao), fIdentificador(identificador) {}

void TRegistroFortes::Gerar() {
  fLinhas.clear();
  try {
    GerarLinhas();
  } catch (const Exception& e) {
    fErros << LinhaDeErro(e.Message());
  }
}

QString TRegistroFortes::LinhaDeErro(const QString& mensagem) const {
  return fIdentificador + QStringLiteral(": ") + mensagem;
}

void TRegistroFortes::Consultar(QSqlQuery& q, const QString& sql, const QVariantList& valores) const {
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, sql, valores);
}

void TRegistroFortes::GerarFilhas(const QString& identificador, TConsultaFortes& consulta, const QString& id,
                                  const std::function<QString(const TConsultaFortes&)>& linha) {
  try {
    QSqlQuery& q = consulta.Executar({id});
    while (q.next()) fLinhas << linha(consulta);
  } catch (const Exception& e) {
    fErros << identificador + QStringLiteral(": ") + e.Message();
  }
}

QString TRegistroFortes::Texto(const QSqlQuery& q, const char* coluna) {
  const QVariant v = q.value(QLatin1String(coluna));
  return v.isNull() ? QString() : v.toString();
}

TConsultaFortes::TConsultaFortes() = default;
TConsultaFortes::~TConsultaFortes() = default;

void TConsultaFortes::Definir(QSqlDatabase conexao, const QString& sql) {
  fConexao = conexao;
  fSql = sql;
  fQuery.reset();
  fIndices.clear();
}

QSqlQuery& TConsultaFortes::Executar(const QVariantList& valores) {
  if (!fQuery) {
    auto q = std::make_unique<QSqlQuery>(fConexao);
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(fSql)) throw Exception(TextoDoErro(q->lastError()));
    fQuery = std::move(q);
  }
  for (qsizetype i = 0; i < valores.size(); ++i) fQuery->bindValue(int(i), valores[i]);
  if (!fQuery->exec()) throw Exception(TextoDoErro(fQuery->lastError()));
  return *fQuery;
}

QVariant TConsultaFortes::Valor(const char* coluna) const {
  auto i = fIndices.find(coluna);
  if (i == fIndices.end()) i = fIndices.emplace(coluna, fQuery->record().indexOf(QLatin1String(coluna))).first;
  return fQuery->value(i->second);
}

Currency TConsultaFortes::Moeda(const char* coluna) const { return MoedaDoBanco(Valor(coluna)); }

QString TConsultaFortes::Texto(const char* coluna) const {
  const QVariant v = Valor(coluna);
  return v.isNull() ? QString() : v.toString();
}

bool CodigoFortesValido(const QString& codigo) {
  if (codigo.isEmpty()) return false;
  for (QChar c : codigo)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
  return true;
}

QString MensagemCodigoFortesInvalido(const QString& codigo) {
  return QStringLiteral("O código da empresa no sistema contábil (\"%1\") deve ter apenas letras e números.\n"
                        "Corrija o código e gere o arquivo novamente.")
      .arg(codigo);
}

QString MarcadoresIn(qsizetype quantidade) {
  QStringList m;
  for (qsizetype i = 0; i < quantidade; ++i) m << QStringLiteral("?");
  return QStringLiteral("IN (") + m.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace UBaseFortes
