// uValidarChave: building and checking the access key of the NF-e.
#include "dfe/uValidarChave.h"

#include "core/UString.h"
#include "core/UValidadores.h"
#include "voza/base/VOZaUtilTexto.h"

#include <exception>

namespace {

// The check digit of the first 43 digits.
QString DigitoChave(const QString& Digitos) { return DigitoModulo11(Digitos, 9, 0, QStringLiteral("0")); }

bool UFDaChave(int Codigo) {
  return (Codigo >= 11 && Codigo <= 17) || (Codigo >= 21 && Codigo <= 29) || (Codigo >= 31 && Codigo <= 33) ||
         Codigo == 35 || (Codigo >= 41 && Codigo <= 43) || (Codigo >= 50 && Codigo <= 53);
}

}  // namespace

// ---- TGeraChaveNFe ----

TGeraChaveNFe::TGeraChaveNFe(const QString& AModelo, int AAmbiente) : fModelo(AModelo), fAmbiente(AAmbiente) {}

bool TGeraChaveNFe::GeraID() {
  ID.clear();
  cDV = 0;
  fMensagem.clear();
  struct TParte {
    QString nome, texto;
    int tamanho;
  };
  const TParte partes[] = {
      {QStringLiteral("o código da UF"), QString::number(cUF), 2},
      {QStringLiteral("o ano e mês de emissão"), dhEmi.toString(QStringLiteral("yyMM")), 4},
      {QStringLiteral("o CNPJ/CPF"), RemoverCaracteresEspeciais(CnpjCpf, true), 14},
      {QStringLiteral("o modelo"), modelo, 2},
      {QStringLiteral("a série"), QString::number(serie), 3},
      {QStringLiteral("o número"), QString::number(nNF), 9},
      {QStringLiteral("o tipo de emissão"), QString::number(tpEmis), 1},
      {QStringLiteral("o código numérico"), cNF, 8},
  };
  QString chave;
  for (const TParte& p : partes) {
    // A longer part would shift every field after it: the key would be wrong.
    if (p.texto.size() > p.tamanho) {
      fMensagem = QStringLiteral("Não foi possível gerar a chave de acesso: %1 (%2) tem mais de %3 dígitos.")
                      .arg(p.nome, p.texto)
                      .arg(p.tamanho);
      return false;
    }
    chave += PreencherEsquerda(p.texto, QStringLiteral("0"), p.tamanho);
  }
  try {
    chave += DigitoChave(chave);
  } catch (const std::exception&) {
    fMensagem = QStringLiteral("Não foi possível gerar a chave de acesso: ela contém caracteres que não são "
                               "dígitos (%1).")
                    .arg(chave);
    return false;
  }
  ID = QStringLiteral("NFe") + chave;
  cDV = chave.right(1).toInt();
  return true;
}

// ---- TValidaChaveNFe ----

TValidaChaveNFe::TValidaChaveNFe(const QString& AChave, TRelogio Hoje) : fHoje(std::move(Hoje)) {
  SetChaveNFe(AChave);
}

void TValidaChaveNFe::SetChaveNFe(const QString& AChave) {
  fChave = SomenteNumeros(AChave);
  Validar();
}

void TValidaChaveNFe::Validar() {
  fResultado = TReturnBoolean();
  fUF.clear(); fAno.clear(); fMes.clear(); fCnpj.clear(); fModelo.clear(); fSerie.clear();
  fNumero.clear(); fTipo.clear(); fCodAcesso.clear(); fDV.clear();
  auto falha = [this](const QString& m) { fResultado.Mensage = m; };
  if (fChave.size() != 44) return falha(QStringLiteral("A chave de acesso deve conter 44 caracteres."));
  fUF = fChave.mid(0, 2);
  fAno = fChave.mid(2, 2);
  fMes = fChave.mid(4, 2);
  fCnpj = fChave.mid(6, 14);
  fModelo = fChave.mid(20, 2);
  fSerie = fChave.mid(22, 3);
  fNumero = fChave.mid(25, 9);
  fTipo = fChave.mid(34, 1);
  fCodAcesso = fChave.mid(35, 8);
  fDV = fChave.mid(43, 1);

  if (!UFDaChave(fUF.toInt())) return falha(QStringLiteral("Código da UF inválido."));
  const int atual = (fHoje ? fHoje() : QDate::currentDate()).year() - 2000;
  const int ano = fAno.toInt();
  if (ano < atual - 15 || ano > atual + 5) return falha(QStringLiteral("Ano inválido."));
  const int mes = fMes.toInt();
  if (mes < 1 || mes > 12) return falha(QStringLiteral("Mês inválido."));
  if (!UValidadores::ValidarCNPJ(fCnpj)) return falha(QStringLiteral("CNPJ inválido."));
  if (fModelo != QLatin1String("55") && fModelo != QLatin1String("58") && fModelo != QLatin1String("65"))
    return falha(QStringLiteral("Modelo inválido."));
  if (DigitoChave(fChave.left(43)) != fDV) return falha(QStringLiteral("A chave informada é inválida."));
  fResultado.HasError = false;
  fResultado.Value = true;
}
