#!/usr/bin/perl
use strict;
# Count the words of each line
my %count;
while (my $line = <STDIN>) {
    chomp $line;
    foreach my $w (split / /, $line) {
        $count{$w}++ if $w ne "";
    }
}
my $usage = 'Usage: count.pl
  reads standard input';
print "Words: \"$#words\"\n";
print 'done', "\n"; # finished
