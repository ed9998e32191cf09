# Writes the factor correlations as SPSS, jamovi and JASP tables copied as text, in the
# shapes the readers of copied loading tables take (../layouts/), from the figures
# make_printouts.R wrote: factanal's promax correlations (factanal_phi.csv) for SPSS and
# JASP, psych's oblimin correlations to two decimals (phi_rounded.csv) for jamovi. Each
# table comes with the same figures as a plain CSV. Run from this folder:
#
#   python3 make_copied_tables.py
import csv


def read(path):
    rows = list(csv.reader(open(path)))
    return [[float(x) for x in row[1:]] for row in rows[1:]]


def spss_number(value):  # SPSS writes .239, -.239 and 1.000
    text = '%.3f' % value
    return text.replace('0.', '.', 1) if text.startswith(('0.', '-0.')) else text


def write_csv(path, names, values, digits):
    with open(path, 'w') as out:
        out.write(',' + ','.join(names) + '\n')
        for name, row in zip(names, values):
            out.write(name + ',' + ','.join('%.*f' % (digits, v) for v in row) + '\n')


promax = read('factanal_phi.csv')
oblimin = read('phi_rounded.csv')
numbers3 = [str(i + 1) for i in range(3)]
numbers5 = [str(i + 1) for i in range(5)]

# SPSS: a title, the corner cell naming the rows' dimension, footnotes below; English with
# CR LF, German with decimal commas.
for path, title, corner, notes, comma, end in [
        ('spss_english.tsv', 'Factor Correlation Matrix', 'Factor',
         ['Extraction Method: Maximum Likelihood.  ', ' Rotation Method: Promax with Kaiser Normalization.'],
         False, '\r\n'),
        ('spss_german.tsv', 'Faktorkorrelationsmatrix', 'Faktor',
         ['Extraktionsmethode: Maximum Likelihood.', ' Rotationsmethode: Promax mit Kaiser-Normalisierung.'],
         True, '\n')]:
    lines = [title, corner + '\t' + '\t'.join(numbers3)]
    for name, row in zip(numbers3, promax):
        cells = [spss_number(v) for v in row]
        lines.append(name + '\t' + '\t'.join(c.replace('.', ',') if comma else c for c in cells))
    with open(path, 'w', newline='') as out:
        out.write(end.join(lines + notes) + end)
write_csv('spss.csv', numbers3, promax, 3)

# jamovi: the upper triangle, a dash on the diagonal, blanks below it, the Unicode minus sign.
lines = ['Inter-Factor Correlations', ' \t' + '\t'.join(numbers5)]
for i, row in enumerate(oblimin):
    cells = [' ' if j < i else '\u2014' if j == i else ('%.2f' % v).replace('-', '\u2212') for j, v in enumerate(row)]
    lines.append(numbers5[i] + '\t' + '\t'.join(cells))
open('jamovi.txt', 'w').write('\n'.join(lines) + '\n')
write_csv('jamovi.csv', numbers5, oblimin, 2)

# JASP: the whole matrix, its factors named "Factor 1" ..., a note below.
names = ['Factor %d' % (i + 1) for i in range(3)]
lines = ['Factor Correlations', '\t' + '\t'.join(names)]
lines += [name + '\t' + '\t'.join('%.3f' % v for v in row) for name, row in zip(names, promax)]
lines.append('Note.  Applied rotation method is promax.')
open('jasp.txt', 'w').write('\n'.join(lines) + '\n')
write_csv('jasp.csv', names, promax, 3)
