#include "core/UParticipante.h"

#include "core/UValidadores.h"
#include "voza/base/VOZaUtilTexto.h"

TDocumentoParticipante DocumentoDoParticipante(const QString& DaNota, const QString& DoCadastro,
                                               const QString& CodPais) {
  TDocumentoParticipante d;
  const QString nota = SomenteNumeros(DaNota);
  const QString cadastro = SomenteNumeros(DoCadastro);
  // A number the validator refuses (a CPF of zeros, a wrong check digit, one
  // shorter than a CPF) is no document: the note's gives way to the
  // register's, and with neither valid the participant has none.
  const auto valido = [](const QString& n) {
    return n.size() == 11 ? UValidadores::ValidarCPF(n) : n.size() == 14 && UValidadores::ValidarCNPJ(n);
  };
  d.Numero = valido(nota) ? nota : valido(cadastro) ? cadastro : QString();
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
