// uValidarChave: building and checking the access key of the NF-e.
#include "dfe/uValidarChave.h"

#include "core/UString.h"
#include "core/UValidadores.h"
#include "voza/base/VOZaValidador.h"
#include "voza/base/VOZaUtilTexto.h"

#include <ctime>
#include <exception>

namespace {

// The check digit of the first 43 digits.
QString DigitoChave(const QString& Digitos) { return DigitoModulo11(Digitos, 9, 0, QStringLiteral("0")); }

bool UFDaChave(int Codigo) {
  return (Codigo >= 11 && Codigo <= 17) || (Codigo >= 21 && Codigo <= 29) || (Codigo >= 31 && Codigo <= 33) ||
         Codigo == 35 || (Codigo >= 41 && Codigo <= 43) || (Codigo >= 50 && Codigo <= 53);
}

// The year of the station's clock.  Read for every key, it is worked out
// from the local date only when the time leaves the year seen last (the
// clock set back included); otherwise one reading of the system time.
int AnoCorrente() {
  struct TAno {
    std::time_t de = 1, ate = 0;
    int ano = 0;
  };
  static thread_local TAno a;
  const std::time_t agora = std::time(nullptr);
  if (agora < a.de || agora >= a.ate) {
    a.ano = QDate::currentDate().year();
    a.de = std::time_t(QDate(a.ano, 1, 1).startOfDay().toSecsSinceEpoch());
    a.ate = std::time_t(QDate(a.ano + 1, 1, 1).startOfDay().toSecsSinceEpoch());
  }
  return a.ano;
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

const TValidaChaveNFe::TPartes& TValidaChaveNFe::Partes() const {
  if (!fPartesCortadas) {
    fPartesCortadas = true;
    fPartes = {fChave.mid(0, 2),  fChave.mid(2, 2),  fChave.mid(4, 2),  fChave.mid(6, 14), fChave.mid(20, 2),
               fChave.mid(22, 3), fChave.mid(25, 9), fChave.mid(34, 1), fChave.mid(35, 8), fChave.mid(43, 1)};
  }
  return fPartes;
}

void TValidaChaveNFe::Validar() {
  fResultado = TReturnBoolean();
  fPartes = TPartes();
  fPartesCortadas = true;
  auto falha = [this](const QString& m) { fResultado.Mensage = m; };
  if (fChave.size() != 44) return falha(QStringLiteral("A chave de acesso deve conter 44 caracteres."));
  fPartesCortadas = false;
  // The digits of the parts read in place (the key holds digits only).
  const QStringView chave(fChave);
  auto numero = [&chave](int de, int tamanho) {
    int v = 0;
    for (int i = de; i < de + tamanho; ++i) v = v * 10 + (chave[i].unicode() - u'0');
    return v;
  };

  if (!UFDaChave(numero(0, 2))) return falha(QStringLiteral("Código da UF inválido."));
  const int atual = (fHoje ? fHoje().year() : AnoCorrente()) - 2000;
  const int ano = numero(2, 2);
  if (ano < atual - 15 || ano > atual + 5) return falha(QStringLiteral("Ano inválido."));
  const int mes = numero(4, 2);
  if (mes < 1 || mes > 12) return falha(QStringLiteral("Mês inválido."));
  // Check digits that add up settle the CNPJ at once; anything else (equal
  // digits among them) is the shared check's to judge.
  const QStringView cnpj = chave.mid(6, 14);
  if (!CNPJTemDigitosCorretos(cnpj) && !UValidadores::ValidarCNPJ(cnpj.toString()))
    return falha(QStringLiteral("CNPJ inválido."));
  const int modelo = numero(20, 2);
  if (modelo != 55 && modelo != 58 && modelo != 65) return falha(QStringLiteral("Modelo inválido."));
  int soma = 0;
  for (int i = 42, peso = 2; i >= 0; --i) {
    soma += (chave[i].unicode() - u'0') * peso;
    if (++peso > 9) peso = 2;
  }
  const int digito = 11 - soma % 11;
  if ((digito > 9 ? 0 : digito) != chave[43].unicode() - u'0')
    return falha(QStringLiteral("A chave informada é inválida."));
  fResultado.HasError = false;
  fResultado.Value = true;
}
