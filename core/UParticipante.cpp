#include "core/UParticipante.h"

#include "core/UValidadores.h"
#include "voza/base/VOZaUtilTexto.h"

TDocumentoParticipante DocumentoDoParticipante(const QString& DaNota, const QString& DoCadastro,
                                               const QString& CodPais) {
  TDocumentoParticipante d;
  // A number of zeros alone is no document: the files never write it as one.
  const auto semZeros = [](const QString& n) { return n.count(QLatin1Char('0')) == n.size() ? QString() : n; };
  const QString nota = semZeros(SomenteNumeros(DaNota));
  const QString cadastro = semZeros(SomenteNumeros(DoCadastro));
  // A note's number shorter than a CPF gives way to the register's, and so
  // does one the validator refuses when the register's is a valid one.
  const auto valido = [](const QString& n) {
    return n.size() == 11 ? UValidadores::ValidarCPF(n) : n.size() == 14 && UValidadores::ValidarCNPJ(n);
  };
  d.Numero = cadastro.isEmpty() || (nota.size() >= 11 && (valido(nota) || !valido(cadastro))) ? nota : cadastro;
  const QString pais = SomenteNumeros(CodPais);
  d.Exterior = !pais.isEmpty() && pais.toInt() != 1058;
  return d;
}

QString ParticipanteSemDocumento(const QString& Id, const QString& Nome, const QString& Onde) {
  const QString nome = ControlesEmBranco(Nome).trimmed();
  const QString quem = Id.trimmed().isEmpty() || Id.trimmed() == QLatin1String("0") ? QStringLiteral("sem cadastro") : Id;
  return QStringLiteral("O participante %1%2 %3 não tem CNPJ nem CPF: informe o documento no cadastro da pessoa ou "
                        "na nota.")
      .arg(quem, nome.isEmpty() ? QString() : QStringLiteral(" (") + nome + QLatin1Char(')'), Onde);
}
