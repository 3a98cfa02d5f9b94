#include "core/UValidacao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/USenhaHash.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

constexpr int kAlfabeto = 2;
const QString kGrupo = QStringLiteral("InfoGeral");

QString ChaveDaSenha(bool desconto) {
  return desconto ? QStringLiteral("SenhaDesconto") : QStringLiteral("SenhaCliente");
}

// The login passwords of the operators whose sector holds the right.  The
// right's column is one of two fixed names; nothing typed by the user enters
// the statement.
QString SelectSenhasComDireito(bool desconto) {
  return QStringLiteral(
             "SELECT\n"
             "  ao.senha\n"
             "FROM acesso_operadores ao\n"
             "  JOIN setores_por_operador spo ON(spo.idOperador = ao.idOperador)\n"
             "WHERE spo.%1 = 1")
      .arg(desconto ? QStringLiteral("liberaDesconto") : QStringLiteral("liberaCliente"));
}


}  // namespace

TSenha::TSenha(QSqlDatabase Conetor) : fConetor(std::move(Conetor)) {}

QString TSenha::SenhaAtual(bool desconto) {
  const QString cifrada =
      GetConfig(kGrupo, ChaveDaSenha(desconto), QString(), fConetor).toString();
  return UValidadores::Descriptografar(cifrada, CodigoSistema, kAlfabeto);
}

void TSenha::GravarNovaSenha(bool desconto, const QString& anterior) {
  // A single-use password must not come back as the same code.
  QString nova;
  do {
    nova = GerarTextoAleatorio(4, 2);
  } while (nova == anterior);
  SetConfig(kGrupo, ChaveDaSenha(desconto),
            UValidadores::Criptografar(nova, CodigoSistema, kAlfabeto), false, fConetor);
}

bool TSenha::OperadorLibera(bool desconto, const QString& senha) {
  QSqlQuery q(fConetor);
  q.setForwardOnly(true);
  if (!q.exec(SelectSenhasComDireito(desconto))) throw Exception(TextoDoErro(q.lastError()));
  while (q.next()) {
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
    const QString compartilhada = SenhaAtual(desconto);
    if (compartilhada.isEmpty()) return r;

    QString resposta;
    if (!PedirSenha(fTitulo, fTexto, QString(), resposta)) resposta.clear();

    if (resposta.isEmpty()) {
      r.Value = false;
    } else if (resposta == compartilhada) {
      r.Value = true;
      if (MudarSenha) GravarNovaSenha(desconto, compartilhada);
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
  const QString atual = SenhaAtual(true);
  if (atual.isEmpty()) return false;
  GravarNovaSenha(true, atual);
  return true;
}

bool TSenha::ResetarSenhaCliente() {
  try {
    const QString atual = SenhaAtual(false);
    if (atual.isEmpty()) return false;
    GravarNovaSenha(false, atual);
    return true;
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}
