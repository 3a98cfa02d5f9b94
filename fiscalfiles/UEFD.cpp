/*
 * Generates the whole EFD file: it hands the period and options to the block writers, runs them in
 * file order and gathers their lines in memory. The order matters, because block E uses totals
 * from C, K uses products from 0, and 9 counts what came before it. Nothing is written until the
 * blocks have run; then either the EFD or, if errors were collected, a separate error file is
 * saved.
 */
#include "fiscalfiles/UEFD.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/ULivrosEscritos.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {
// Closes the progress dialog however the generation ends.
struct TFechaProgressoEFD {
  // Running in a destructor, this also closes the dialog when a block throws.
  ~TFechaProgressoEFD() { FecharProgresso(); }
};

QByteArray ArquivoTextoEFD(const QStringList& linhas) {
  QByteArray bytes;
  for (const QString& l : linhas) {
    AcrescentarAnsi(bytes, l);
    bytes += "\r\n";
  }
  return bytes;
}
}  // namespace

TEFD::TEFD(QSqlDatabase conector)
    : fBloco0(conector),
      fBlocoB(conector),
      fBlocoC(conector),
      fBlocoD(conector),
      fBlocoE(conector),
      fBlocoG(conector),
      fBlocoH(conector),
      fBlocoK(conector),
      fBloco1(conector),
      fBloco9(conector),
      fConector(conector) {}

// "dir/a.b.txt" becomes "dir/a.b_Erros.txt". A name without a slash is returned without a folder,
// since path() would give "." for it.
QString TEFD::NomeArquivoErros(const QString& arquivo) {
  const QFileInfo f(arquivo);
  QString nome = f.completeBaseName() + QStringLiteral("_Erros");
  if (!f.suffix().isEmpty()) nome += QLatin1Char('.') + f.suffix();
  const QString pasta = QFileInfo(arquivo).path();
  return arquivo.contains(QLatin1Char('/')) ? QDir(pasta).filePath(nome) : nome;
}

QString TEFD::NomeArquivo(const QDate& inicio, const QDate& fim) {
  return QStringLiteral("EFD_") + inicio.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
         fim.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

// The block's GetStrings has already run as the argument of the call, so its lines are complete
// here.
void TEFD::Acrescentar(const char* bloco, TBaseEFD& escritor) {
  MostrarProgresso(QString(), QStringLiteral("Gerando Bloco ") + QLatin1String(bloco), QStringLiteral("..."), 0);
  fLinhas += escritor.Linhas();
  AvancarProgresso(600);
}

// Returns the path written, or an empty string when the blocks reported errors. Other failures
// leave as an exception with this method's name added.
QString TEFD::Salvar(const QString& arquivo) {
  try {
    return Gerar(arquivo);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TEFD.Salvar"), e));
  }
}

QString TEFD::Gerar(const QString& arquivo) {
  // Results of an earlier run are cleared so that the same object can generate again without
  // repeating lines.
  fSemErros = true;
  fArqErros.clear();
  fLinhas.clear();

  fBloco0.DataInicio = DataInicio;
  fBloco0.DataFim = DataFim;
  // An invalid date means no inventory; blocks 0 and H must be given the same one.
  fBloco0.DataInventario = GerarInventario ? DataInventario : QDate();
  fBlocoC.Perffil = Empresa.Perfil;
  fBlocoC.GravarDadosECF = GravarDadosECF;
  fBlocoC.GravarDadosLMC = GravarDadosLMC;
  fBlocoC.DataInicio = DataInicio;
  fBlocoC.DataFim = DataFim;
  fBlocoC.OrigemCSTs = OrigemCSTs;
  fBlocoE.DataInicio = DataInicio;
  fBlocoE.DataFim = DataFim;
  fBlocoH.DataFim = GerarInventario ? DataInventario : QDate();
  fBlocoK.DataInicio = DataInicio;
  fBlocoK.DataFim = DataFim;
  fBloco1.GravarDadosLMC = GravarDadosLMC;
  fBloco1.DataInicio = DataInicio;
  fBloco1.DataFim = DataFim;

  TFechaProgressoEFD fecha;
  MostrarProgresso(QStringLiteral("EFD - SPED"), QStringLiteral("Iniciando Exportação"), QStringLiteral("..."), 9);
  Acrescentar("0", fBloco0.GetStrings());
  Acrescentar("B", fBlocoB.GetStrings());
  Acrescentar("C", fBlocoC.GetStrings());
  Acrescentar("D", fBlocoD.GetStrings());
  // Block C has to run before E, which adds these ST totals to each state's credits.
  fBlocoE.SetLstC190(&fBlocoC.LstC190());
  Acrescentar("E", fBlocoE.GetStrings());
  Acrescentar("G", fBlocoG.GetStrings());
  Acrescentar("H", fBlocoH.GetStrings());
  // The IDs are taken after block 0 has run; block K reports an error if they are empty.
  fBlocoK.IDs = fBloco0.IDs();
  Acrescentar("K", fBlocoK.GetStrings());
  Acrescentar("1", fBloco1.GetStrings());
  // Must see the lines of the other blocks and none of block 9, which adds its own to the counts.
  fBloco9.SetBlocos(fLinhas);
  Acrescentar("9", fBloco9.GetStrings());

  QStringList erros;
  for (const TBaseEFD* b : std::initializer_list<const TBaseEFD*>{&fBloco0, &fBlocoC, &fBlocoD, &fBlocoE, &fBlocoG,
                                                                  &fBlocoH, &fBlocoK, &fBloco1, &fBloco9})
    erros += b->GetErros();
  // What a killed run of the same file left beside it goes first.
  RemoverTemporariosDe(arquivo);
  RemoverTemporariosDe(NomeArquivoErros(arquivo));
  if (erros.isEmpty()) {
    GravarArquivoInteiro(arquivo, ArquivoTextoEFD(fLinhas));
    // The errors of an earlier refused run of this file no longer hold.
    QFile::remove(NomeArquivoErros(arquivo));
    // The book is registered only once the file is written; an exception while writing skips this
    // step.
    LivrosEscritos::Registrar(fConector, LivrosEscritos::TLivro::EFD, DataInicio, DataFim);
    MostrarProgresso(QString(), QStringLiteral("Exportação concluída com Sucesso!"), QStringLiteral(" "), 0);
    return arquivo;
  }
  // On this path the EFD itself is not written; the caller finds the reasons in the file named by
  // fArqErros.
  fArqErros = NomeArquivoErros(arquivo);
  GravarArquivoInteiro(fArqErros, ArquivoTextoEFD(erros));
  fSemErros = false;
  MostrarProgresso(QString(), QStringLiteral("Erro ao Exportar Aquivo SPED!"), QStringLiteral(" "), 0);
  return QString();
}
