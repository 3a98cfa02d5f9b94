#include "core/UValidacao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/USenhaHash.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "voza/base/Exception.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <atomic>

namespace {

constexpr int kAlfabeto = 2;
const QString kGrupo = QStringLiteral("InfoGeral");

QString ChaveDaSenha(bool desconto) {
  return desconto ? QStringLiteral("SenhaDesconto") : QStringLiteral("SenhaCliente");
}

// The login passwords of the operators whose sector holds the right, with
// what says whether the operator may still use them: only an active user
// (status 0) releases, and only with the password he chose (not a temporary
// one still to be changed).  The right's column is one of two fixed names;
// nothing typed by the user enters the statement.
QString SelectSenhasComDireito(bool desconto) {
  return QStringLiteral(
             "SELECT\n"
             "  ao.senha, ao.userExpired, ao.dataExpiracao\n"
             "FROM acesso_operadores ao\n"
             "  JOIN setores_por_operador spo ON(spo.idOperador = ao.idOperador)\n"
             "WHERE spo.%1 = 1\n"
             "  AND ao.tipo = 'U'\n"
             "  AND COALESCE(ao.status, 0) = 0\n"
             "  AND COALESCE(ao.keyUsers, '') <> 'TROCAR_SENHA'")
      .arg(desconto ? QStringLiteral("liberaDesconto") : QStringLiteral("liberaCliente"));
}

// An expiring user (userExpired 1) releases up to his last day
// ("dd/MM/yyyy", or "yyyy-MM-dd"), as his login does.
bool Expirado(const QVariant& expira, const QVariant& data) {
  if (expira.toInt() != 1) return false;
  QDate ultimo = QDate::fromString(data.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!ultimo.isValid()) ultimo = QDate::fromString(data.toString().trimmed(), Qt::ISODate);
  return !ultimo.isValid() || QDate::currentDate() > ultimo;
}

}  // namespace

TSenha::TSenha(QSqlDatabase Conetor) : fConetor(std::move(Conetor)) {}

QString TSenha::SenhaAtual(bool desconto, QString* cifrada) {
  const QString guardada = GetConfig(kGrupo, ChaveDaSenha(desconto), QString(), fConetor).toString();
  if (cifrada) *cifrada = guardada;
  return UValidadores::Descriptografar(guardada, CodigoSistema, kAlfabeto);
}

namespace {

// How long the spending of a shared password waits for a row another
// station holds (seconds): it never waits for another station's sale.
constexpr int kEsperaGasto = 5;

}  // namespace

bool TSenha::GravarNovaSenha(bool desconto, const QString& cifrada, const QString& anterior) {
  // A single-use password must not come back as the same code.
  QString nova;
  do {
    nova = GerarTextoAleatorio(4, 2);
  } while (nova == anterior);
  const QString novaCifrada = UValidadores::Criptografar(nova, CodigoSistema, kAlfabeto);
  // Spent at once in a transaction of its own, on a session of its own: the
  // caller's transaction (a sale that lasts until it is paid) neither holds
  // the row for the other stations nor brings the spent code back when it
  // is rolled back.  The row is taken only while it still holds the code
  // read, so one code releases once across every station.
  static std::atomic<int> contador{0};
  const QString nome = QStringLiteral("tarv_senha_liberacao_%1").arg(contador++);
  int gravadas = 0;
  QString erro;
  {
    QSqlDatabase sessao = QSqlDatabase::cloneDatabase(fConetor, nome);
    if (!sessao.open()) {
      erro = TextoDoErro(sessao.lastError());
    } else {
      QSqlQuery q(sessao);
      const bool ok =
          q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(kEsperaGasto)) &&
          q.exec(QStringLiteral("START TRANSACTION")) &&
          q.prepare(QStringLiteral("UPDATE configuracoes SET valor = ? WHERE grupo = ? AND chave = ? AND valor = ?"));
      if (ok) {
        q.addBindValue(novaCifrada);
        q.addBindValue(kGrupo.toUpper());
        q.addBindValue(ChaveDaSenha(desconto).toUpper());
        q.addBindValue(cifrada);
      }
      if (!ok || !q.exec()) {
        erro = TextoDoErro(q.lastError());
      } else {
        gravadas = q.numRowsAffected();
        if (!q.exec(QStringLiteral("COMMIT"))) erro = TextoDoErro(q.lastError());
      }
      sessao.close();
    }
  }
  QSqlDatabase::removeDatabase(nome);
  TConfigDaTarefa::Esquecer(fConetor, kGrupo, ChaveDaSenha(desconto));
  if (!erro.isEmpty())
    throw Exception(QString::fromUtf8("Não foi possível registrar o uso da senha de liberação.\r") + erro);
  return gravadas > 0;
}

bool TSenha::OperadorLibera(bool desconto, const QString& senha) {
  QSqlQuery q(fConetor);
  q.setForwardOnly(true);
  if (!q.exec(SelectSenhasComDireito(desconto))) throw Exception(TextoDoErro(q.lastError()));
  while (q.next()) {
    if (Expirado(q.value(1), q.value(2))) continue;
    if (ConferirHashSenha(senha, q.value(0).toString())) return true;
  }
  return false;
}

TReturnBoolean TSenha::Verificar(bool desconto, bool MudarSenha) {
  TReturnBoolean r;
  r.HasError = false;
  r.Value = true;
  r.Mensage = QStringLiteral("Sem Senha");
  try {
    QString cifrada;
    const QString compartilhada = SenhaAtual(desconto, &cifrada);
    if (compartilhada.isEmpty()) return r;

    QString resposta;
    if (!PedirSenha(fTitulo, fTexto, QString(), resposta)) resposta.clear();

    if (resposta.isEmpty()) {
      r.Value = false;
    } else if (resposta == compartilhada) {
      r.Value = !MudarSenha || GravarNovaSenha(desconto, cifrada, compartilhada);
      if (!r.Value) {
        r.Mensage = QString::fromUtf8("Esta senha de liberação acabou de ser usada em outra estação.\r"
                                      "Peça a nova senha ao supervisor.");
        return r;
      }
    } else {
      r.Value = OperadorLibera(desconto, resposta);
    }
    r.Mensage = r.Value ? QStringLiteral("Senha correta.") : QStringLiteral("Senha errada.");
  } catch (const std::exception& e) {
    r.HasError = true;
    r.Value = false;
    r.Mensage = MensagemDe(e);
  }
  return r;
}

TReturnBoolean TSenha::ParaDesconto(bool MudarSenha) { return Verificar(true, MudarSenha); }

TReturnBoolean TSenha::ParaCliente(bool MudarSenha) { return Verificar(false, MudarSenha); }

bool TSenha::ResetarSenhaDesconto() {
  QString cifrada;
  const QString atual = SenhaAtual(true, &cifrada);
  if (atual.isEmpty()) return false;
  GravarNovaSenha(true, cifrada, atual);  // replaced already by another station: spent all the same
  return true;
}

bool TSenha::ResetarSenhaCliente() {
  try {
    QString cifrada;
    const QString atual = SenhaAtual(false, &cifrada);
    if (atual.isEmpty()) return false;
    GravarNovaSenha(false, cifrada, atual);
    return true;
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}
