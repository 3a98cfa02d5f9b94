// The authority's rejection rules checked on a manifest before it goes out,
// and the manifest read from its INI layout.
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/pmdfeMDFeIni.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitorIni.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

// Compares the key inside the Id with the fields it is built from. Positions are one-based and
// count the "MDFe" prefix, so the key starts at 5: UF 5-6, year and month 7-10, CNPJ 11-24, model
// 25-26, series 27-29, number 30-38, emission type 39, code 40-47. Number 1234 must therefore read
// 000001234 at 30. The last digit, at 48, is not compared.
bool Manifesto::ChaveConfereComCampos() const {
  const TMDFe& m = fMDFe;
  const QString& id = m.infMDFe.Id;
  auto pos = [&id](int de, int qtd) { return id.mid(de - 1, qtd); };
  const QDate d = m.Ide.dhEmi.date();
  // The key has 14 places for the issuer, so an 11-digit CPF is compared with three zeros in
  // front.
  const QString cnpj = SomenteNumeros(m.Emit.CNPJCPF).rightJustified(14, QLatin1Char('0'));
  return pos(5, 2) == NumeroComZeros(m.Ide.cUF, 2) && pos(7, 2) == NumeroComZeros(d.year(), 4).right(2) &&
         pos(9, 2) == NumeroComZeros(d.month(), 2) && pos(11, 14) == cnpj && pos(25, 2) == m.Ide.modelo &&
         pos(27, 3) == NumeroComZeros(m.Ide.serie, 3) && pos(30, 9) == NumeroComZeros(m.Ide.nMDF, 9) &&
         pos(39, 1) == TipoEmissaoToStr(m.Ide.tpEmis) && pos(40, 8) == NumeroComZeros(m.Ide.cMDF, 8);
}

// Runs through all the rules without stopping at the first failure, so the error text lists the
// broken ones in the order they stand here.
bool Manifesto::ValidarRegrasdeNegocios() {
  const TMDFe& m = fMDFe;
  TConfiguracoesMDFe& c = Configuracoes();
  QString erros;
  auto regra = [&erros](bool falhou, const QString& msg) {
    if (falhou) erros += msg + kCRLF;
  };
  regra(!CodigoNumericoValido(m.Ide.cMDF, m.Ide.nMDF), QStringLiteral("897-Rejeição: Código numérico em formato inválido "));
  regra(c.WebServices().Ambiente != m.Ide.tpAmb,
        QStringLiteral("252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service"));
  // The first two digits of the municipality code are its state code: 3550308 gives 35.
  regra(QString::number(m.Emit.enderEmit.cMun).left(2) != QString::number(c.WebServices().UFCodigo()),
        QStringLiteral("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"));
  // The comparison is case sensitive, so "pr" does not match "PR".
  regra(m.Emit.enderEmit.UF != c.WebServices().UF(),
        QStringLiteral("247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service"));
  regra(!ChaveConfereComCampos(), QStringLiteral("227-Rejeição: Chave de Acesso do Campo Id difere da concatenação dos "
                                                 "campos correspondentes"));
  // Here mid counts from zero, so 6 and 2 give the year of the key, the same characters as pos(7,
  // 2). Comparing as text works because both sides have two digits.
  regra(m.infMDFe.Id.mid(6, 2) < QLatin1String("12"),
        QStringLiteral("666-Rejeição: Ano da chave de acesso é inferior a 2012"));
  if (c.Geral().VersaoDF == ve300) {
    // The owner of the towing vehicle decides this rule: it fails when the owner is empty or is
    // the issuer itself, and passes for a third party.
    const QString dono = m.rodo.veicTracao.prop.CNPJCPF;
    regra(m.Ide.tpTransp != ttNenhum && m.Ide.tpEmit == teTranspCargaPropria && m.Ide.modal == moRodoviario &&
              (dono.isEmpty() || dono == m.Emit.CNPJCPF),
          QStringLiteral("458-Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido"));
  }
  if (erros.isEmpty()) {
    // A pass removes the text left by an earlier failed check.
    fErroRegrasdeNegocios.clear();
    return true;
  }
  fErroRegrasdeNegocios =
      QStringLiteral("Erro(s) nas Regras de negócios do Manifesto: ") + QString::number(m.Ide.nMDF) + kCRLF + erros;
  return false;
}

// Checks each manifest even after one has failed, so Erros holds the texts of the whole batch.
// What the caller had in Erros is dropped, and an empty batch passes.
bool TManifestos::ValidarRegrasdeNegocios(QString& Erros) {
  Erros.clear();
  bool ok = true;
  for (auto& m : fItens)
    if (!m->ValidarRegrasdeNegocios()) {
      // Each text already ends in a line break, so this second one leaves a blank line after it.
      Erros += m->ErroRegrasdeNegocios() + kCRLF;
      ok = false;
    }
  return ok;
}

bool Manifesto::LerArqIni(const QString& AIniString) {
  // The lines CarregarIni gives, in one text.
  TLinhasIni linhas;
  CarregarLinhasIni(TextoParaAnsi(AIniString), linhas);
  const TLeitorIni leitor(std::move(linhas));
  // The model is filled before GerarXML runs, because the XML is written from the model.
  LerIniMDFe(fMDFe, leitor, Configuracoes());
  GerarXML();
  return true;
}

// Adds one manifest behind those already loaded; the batch is not cleared first, so repeated calls
// build it up.
bool TManifestos::LoadFromIni(const QString& AIniString) {
  Add().LerArqIni(AIniString);
  return Count() > 0;
}
